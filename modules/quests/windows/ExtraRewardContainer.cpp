/*
 * Draws the extra reward and passes its claim on to whoever listens. DrawContainer keeps a copy of
 * the reward, fills both bars and chooses a state; a press of the button raises the event with
 * that copy. Drawing must therefore come before a claim for the right reward to be sent.
 */
#include "modules/quests/windows/ExtraRewardContainer.h"

#include <string>

#include "modules/quests/windows/DailyQuestItem.h"

namespace VarnelCommon::Quest::Scripts {

ExtraRewardContainer::ExtraRewardContainer() {
  ClaimExtraReward.Add([](const Data::RewardData&) {});
}

void ExtraRewardContainer::Awake() {
  if (_claimExtraButton == nullptr) return;
  _claimExtraButton->onClick.Add(this, &ExtraRewardContainer::OnClaim);
  claimAlive_ = _claimExtraButton->LifetimeToken();
}

void ExtraRewardContainer::OnDestroy() {
  if (!claimAlive_.expired()) _claimExtraButton->onClick.Remove(this, &ExtraRewardContainer::OnClaim);
}

void ExtraRewardContainer::DrawContainer(const Data::RewardData& rewardData, std::int32_t progress,
                                         std::int32_t target, bool claimed) {
  _extraReward = rewardData;
  _progress = progress;
  _target = target;
  std::string amount = std::to_string(rewardData.Amount);
  if (_rewardValue != nullptr) _rewardValue->SetText(amount);
  if (_rewardDisableValue != nullptr) _rewardDisableValue->SetText(amount);
  DrawBars(_maskableProgress, _disableProgress, progress, target);
  // Claimed wins over full progress: 3 of 3 with the flag set shows the check mark, and without it
  // the claim button.
  if (claimed)
    ShowState(State::Claimed);
  else if (progress >= target)
    ShowState(State::Claimable);
  else
    ShowState(State::InProgress);
}

void ExtraRewardContainer::ShowState(State state) {
  bool claimed = state == State::Claimed;
  SetShown(_disableBackground, claimed);
  SetShown(_checkMark, claimed);
  SetShown(_disableCoins, claimed);
  SetShown(_disableHeader, claimed);
  SetShown(_disableProgress, claimed);
  SetShown(_rewardDisableValue, claimed);
  SetShown(_claimExtraButton, state == State::Claimable);
  SetShown(_claimExtraDisableButton, state == State::InProgress);
  SetShown(_enableCoins, !claimed);
  SetShown(_enableHeader, !claimed);
  SetShown(_maskableProgress, !claimed);
  SetShown(_rewardValue, !claimed);
}

void ExtraRewardContainer::OnClaim() {
  // Listeners run first, then the claimed state hides the button, so it cannot be pressed again
  // until a redraw makes it claimable.
  ClaimExtraReward.Invoke(_extraReward);
  ShowState(State::Claimed);
}

}  // namespace VarnelCommon::Quest::Scripts
