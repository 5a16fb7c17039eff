/*
 * Shows the reward labels and turns clicks into two events, one for the claim button and one for
 * the window. Only the button needs subscribing in Awake and releasing in OnDestroy.
 */
#include "ui/victory/VictoryWindowView.h"

#include <string>

#include "engine/core/Log.h"

namespace UI::Victory {

VictoryWindowView::VictoryWindowView() {
  ClaimButtonClick.Add([] {});
  WindowClick.Add([] {});
}

void VictoryWindowView::Awake() {
  if (claimButton == nullptr) {
    engine::Log::Error("VictoryWindowView: no claimButton; only a tap on the window pays the reward");
    // Returning here leaves claimAlive_ empty, so OnDestroy does not touch the null button.
    return;
  }
  claimButton->onClick.Add(this, &VictoryWindowView::RaiseClaimButtonClick);
  claimAlive_ = claimButton->LifetimeToken();
}

void VictoryWindowView::OnDestroy() {
  // At scene teardown the button may already be gone.
  if (!claimAlive_.expired()) claimButton->onClick.Remove(this, &VictoryWindowView::RaiseClaimButtonClick);
}

void VictoryWindowView::OnPointerClick(engine::ui::PointerEventData&) {
  WindowClick.Invoke();
}

void VictoryWindowView::SetWindowData(const VictoryWindowData& data) {
  // Either label may be missing. A reward of 50 with multiplier 3 shows "50" and "x3".
  if (rewardLabel != nullptr) rewardLabel->SetText(std::to_string(data.Reward));
  if (multiplierLabel != nullptr) multiplierLabel->SetText("x" + std::to_string(data.RewardMultiplier));
}

}  // namespace UI::Victory
