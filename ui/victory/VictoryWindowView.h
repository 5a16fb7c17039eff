// The victory window's view: the reward and multiplier labels and the claim button. A tap
// on the window outside the button raises WindowClick; the button raises ClaimButtonClick.
#pragma once

#include <memory>

#include "engine/core/AuthoredData.h"
#include "engine/core/Event.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Text.h"
#include "ui/victory/VictoryWindowData.h"
#include "ui/windows/BaseWindowView.h"

namespace UI::Victory {

class VictoryWindowView : public Windows::BaseWindowView, public engine::ui::IPointerClickHandler {
 public:
  VictoryWindowView();

  // rewardLabel "<Reward>", multiplierLabel "x<RewardMultiplier>".
  void SetWindowData(const VictoryWindowData& data);

  void Awake() override;
  void OnDestroy() override;
  void OnPointerClick(engine::ui::PointerEventData& data) override;

  static void Describe(engine::FieldList<VictoryWindowView>& f) {
    f.Add("multiplierLabel", &VictoryWindowView::multiplierLabel)
        .Add("rewardLabel", &VictoryWindowView::rewardLabel)
        .Add("claimButton", &VictoryWindowView::claimButton);
  }

  engine::ui::Text* multiplierLabel = nullptr;
  engine::ui::Text* rewardLabel = nullptr;
  engine::ui::Button* claimButton = nullptr;
  engine::Event<> ClaimButtonClick;
  engine::Event<> WindowClick;

 private:
  void RaiseClaimButtonClick() { ClaimButtonClick.Invoke(); }

  std::weak_ptr<const void> claimAlive_;  // the button listened to, for OnDestroy
};

}  // namespace UI::Victory
