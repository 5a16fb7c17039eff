// The debug panel: hidden until F1 is pressed, it edits the player's coins
// and level by hand, resets the saves and switches the sound. Its buttons call AddMoney,
// SetLevel, ResetSaves and ToggleSound; the panel is the scene object of `uiCamera`.
#pragma once

#include <array>
#include <memory>
#include <utility>
#include <vector>

#include "app/base/SoundController.h"
#include "engine/core/AuthoredData.h"
#include "engine/core/Component.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/creation/controllers/DataController.h"

namespace Game::View {

class DebugView : public engine::Component {
 public:
  static constexpr int TOGGLE_KEY = engine::KeyF1;

  void Construct(Controllers::DataController& controller, Controllers::SoundController* sounds = nullptr) {
    dataController = &controller;
    soundController = sounds;
  }

  // Throws std::invalid_argument when the field does not hold a 32-bit integer.
  void AddMoney();
  void SetLevel();
  void ResetSaves();
  // Turns the remembered sound switch over and shows its state on the button.
  void ToggleSound();
  void EnableUI();
  void DisableUI();

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  engine::Camera* uiCamera = nullptr;
  engine::ui::InputField* moneyInput = nullptr;
  engine::ui::InputField* levelInput = nullptr;
  engine::ui::Button* addMoneyButton = nullptr;
  engine::ui::Button* setLevelButton = nullptr;
  engine::ui::Button* resetButton = nullptr;
  engine::ui::Button* soundButton = nullptr;
  engine::ui::Text* soundLabel = nullptr;  // "Sound: on" or "Sound: off"

  static void Describe(engine::FieldList<DebugView>& f) {
    f.Add("uiCamera", &DebugView::uiCamera)
        .Add("moneyInput", &DebugView::moneyInput)
        .Add("levelInput", &DebugView::levelInput)
        .Add("addMoneyButton", &DebugView::addMoneyButton)
        .Add("setLevelButton", &DebugView::setLevelButton)
        .Add("resetButton", &DebugView::resetButton)
        .Add("soundButton", &DebugView::soundButton)
        .Add("soundLabel", &DebugView::soundLabel);
  }

 private:
  static std::int32_t ParseInt32(const std::string& text, const char* field);
  bool IsShown() const;
  std::array<std::pair<engine::ui::Button*, void (DebugView::*)()>, 4> Bindings() const;
  void ShowSoundState();

  struct BoundButton {
    engine::ui::Button* button;
    std::weak_ptr<const void> alive;
  };
  Controllers::DataController* dataController = nullptr;
  Controllers::SoundController* soundController = nullptr;
  std::vector<BoundButton> boundButtons_;
};

}  // namespace Game::View
