// The decoration step's view, on the decoration panel (a screen-space overlay, so world
// positions are pixels): offers the hat's decorations one by one, lets the player carry the
// highlighted button onto the spot and settles the decoration there. Owns no scene objects.
#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "app/base/SoundController.h"
#include "engine/anim/Animator.h"
#include "engine/core/AuthoredData.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/Image.h"
#include "game/creation/data/LevelData.h"

namespace Game::View {

class DecorationHatStepView : public engine::Component {
 public:
  DecorationHatStepView();

  // A decoration settling on its spot sounds through it when it is there.
  void Construct(Controllers::SoundController* sounds) { soundController = sounds; }

  void Preparing(const std::vector<Data::DecorationData>& decorations, engine::GameObject* hatObject);
  // Picks up a button; only the highlighted one is taken. Bound to the buttons' press events.
  void OnDecorationObjectClick(engine::ui::Image* objectImage);
  // Moves the carried button to a screen position (pixels).
  void MoveImage(glm::vec2 position);
  // The finger was lifted: place the decoration when the button is over its spot.
  void CheckIsDecorationReached();

  int currentIndex() const { return currentIndex_; }
  engine::ui::Image* currentImage() const { return currentImage_; }

  static void Describe(engine::FieldList<DecorationHatStepView>& f) {
    f.Add("decorationImages", &DecorationHatStepView::decorationImages)
        .Add("outlineImages", &DecorationHatStepView::outlineImages)
        .Add("animator", &DecorationHatStepView::animator);
  }

  std::vector<engine::ui::Image*> decorationImages;  // each inside a holder (its parent)
  std::vector<engine::ui::Image*> outlineImages;     // one per button, same index
  engine::anim::Animator* animator = nullptr;        // the panel's
  engine::Event<> onStepFinished;
  engine::Event<float> onUpdateProgress;

  const glm::vec2 offsetMinMax{20.0f, 20.0f};  // pixels: inset of each button in its holder
  const float minDistance = 2.0f;              // world units from the drop point to the spot

 private:
  Controllers::SoundController* soundController = nullptr;
  void SetupImages();
  void EnableObject(int index);
  void EnableSelectedImage(int index);
  void DisableSelectedImage(int index);
  void FadeOutDecorationObject(int index);
  void ResetImagePosition(float duration);
  bool IsDropOnSpot(int index) const;
  bool HasDecoration(int index) const {
    return index >= 0 && index < static_cast<int>(decorationDatas.size());
  }
  engine::ui::Image* ImageAt(const std::vector<engine::ui::Image*>& images, int index) const;

  std::vector<Data::DecorationData> decorationDatas;
  engine::GameObject* hat = nullptr;
  std::weak_ptr<const void> hatAlive_;
  int currentIndex_ = 0;
  float decoratioObjectsCount = 0.0f;
  engine::ui::Image* currentImage_ = nullptr;
  glm::vec3 startImagePos{0.0f};
};

}  // namespace Game::View
