// The first-hat guide: on the first hat of a fresh profile, a pointer shows where to hold
// (steaming, cutting, painting, forming) and where to carry a decoration (decoration), and
// goes as soon as the step reports the player's first progress. Once the first hat is sold
// the profile remembers it (GuideData) and the guide never shows again. Each show and hide
// writes a "guide" trace line. Holds no scene objects; the pointer is GuidePointerView's.
#pragma once

#include <string>

#include <glm/glm.hpp>

#include "app/base/SignalsController.h"
#include "engine/di/Context.h"
#include "engine/di/Deps.h"
#include "engine/di/Lifecycle.h"
#include "game/creation/controllers/DataController.h"
#include "game/creation/controllers/HatCreationController.h"
#include "game/creation/guide/GuideData.h"
#include "game/creation/guide/GuidePointerView.h"
#include "game/creation/steps/DecorationHatStepView.h"
#include "persistence/DataContainer.h"

namespace Game::Controllers {

class FirstHatGuideController : public engine::di::IInitializable,
                                public engine::di::ITickable,
                                public engine::di::IDisposable {
 public:
  using Deps = engine::di::Deps<SignalsController, DataController, VarnelCommon::SaveSystem::DataContainer,
                                HatCreationController, View::DecorationHatStepView, View::GuidePointerView,
                                engine::di::Context>;
  FirstHatGuideController(SignalsController& signals, DataController& data,
                          VarnelCommon::SaveSystem::DataContainer& container, HatCreationController& creation,
                          View::DecorationHatStepView& decoration, View::GuidePointerView& pointer,
                          engine::di::Context& context);

  void Initialize() override;
  void Tick() override;
  void Dispose() override;

  // Whether this hat is guided (the first hat of a profile that has sold none).
  bool isGuiding() const { return isGuiding_; }
  const Data::GuideData& guideData() const { return *guideData_; }

 private:
  void OnCreationStarted();
  void OnStepStarted();
  void OnStepProgress(float progress);
  void OnStepFinished();
  void OnTradeFinished();
  // The gesture of the running step: "hold", "carry" or empty for a step without touch.
  std::string Gesture() const;
  // The pointer's two points for the running step, in screen pixels; false when there are none.
  bool Points(glm::vec2& from, glm::vec2& to) const;
  void HidePointer();

  SignalsController& signalsController;
  DataController& dataController;
  VarnelCommon::SaveSystem::DataContainer& dataContainer;
  HatCreationController& hatCreationController;
  View::DecorationHatStepView& decorationView;
  View::GuidePointerView& pointerView;
  engine::Engine& engine_;

  Data::GuideData* guideData_ = nullptr;
  bool isGuiding_ = false;
  int step_ = -1;            // index of the running step, -1 between steps
  bool isStepDone_ = false;  // the player has made this step's first progress
  bool isTraced_ = false;    // this step's show line is written
};

}  // namespace Game::Controllers
