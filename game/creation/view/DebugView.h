// The debug panel: hidden until F1 is pressed, it edits the player's coins
// and level by hand and resets the saves. Its buttons call AddMoney, SetLevel and
// ResetSaves; the panel is the scene object of `uiCamera`.
#pragma once

#include <array>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/AuthoredData.h"
#include "engine/core/Component.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "game/creation/controllers/DataController.h"

namespace Game::View {

class DebugView : public engine::Component {
 public:
  static constexpr int TOGGLE_KEY = engine::KeyF1;

  void Construct(Controllers::DataController& controller) { dataController = &controller; }

  // Throws std::invalid_argument when the field does not hold a 32-bit integer.
  void AddMoney();
  void SetLevel();
  void ResetSaves();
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

  static void Describe(engine::FieldList<DebugView>& f) {
    f.Add("uiCamera", &DebugView::uiCamera)
        .Add("moneyInput", &DebugView::moneyInput)
        .Add("levelInput", &DebugView::levelInput)
        .Add("addMoneyButton", &DebugView::addMoneyButton)
        .Add("setLevelButton", &DebugView::setLevelButton)
        .Add("resetButton", &DebugView::resetButton);
  }

 private:
  static std::int32_t ParseInt32(const std::string& text, const char* field);
  bool IsShown() const;
  std::array<std::pair<engine::ui::Button*, void (DebugView::*)()>, 3> Bindings() const;

  struct BoundButton {
    engine::ui::Button* button;
    std::weak_ptr<const void> alive;
  };
  Controllers::DataController* dataController = nullptr;
  std::vector<BoundButton> boundButtons_;
};

}  // namespace Game::View
