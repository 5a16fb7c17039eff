/*
 * Draws one quest row and handles the press of its claim button. Draw copies the quest data and
 * picks one of three states, and ShowState turns the row's parts on or off to match. OnClaim looks
 * the task up by the copied quest id, runs the claim command and moves the row to the claimed
 * state. The drawing helpers here are shared with the extra reward panel and skip null parts.
 */
#include "modules/quests/windows/DailyQuestItem.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "modules/quests/rewards/ClaimCommands.h"

namespace VarnelCommon::Quest::Scripts {

void SetShown(engine::GameObject* object, bool isShown) {
  if (object != nullptr) object->SetActive(isShown);
}

void SetShown(engine::Component* component, bool isShown) {
  if (component != nullptr) component->gameObject().SetActive(isShown);
}

void DrawBars(MaskableProgress* first, MaskableProgress* second, std::int32_t progress, std::int32_t target) {
  // A target of zero gives an empty bar instead of a division by zero. Progress 3 of 5 gives 0.6
  // and "3/5"; progress 7 of 5 gives 1.4, while the label stops at "5/5".
  float fill = target != 0 ? static_cast<float>(progress) / static_cast<float>(target) : 0.0f;
  // The inner max keeps the upper bound from falling below 0, which std::clamp requires.
  std::string label =
      std::to_string(std::clamp(progress, 0, std::max(target, 0))) + "/" + std::to_string(target);
  for (MaskableProgress* bar : {first, second}) {
    if (bar == nullptr) continue;
    bar->DrawProgress(fill);
    bar->DrawLabel(label);
  }
}

void DailyQuestItem::Inject(ClaimDailyQuestRewardCommand& claimDailyQuestReward,
                            Data::DailyQuestsConfig& config) {
  _claimDailyQuestReward = &claimDailyQuestReward;
  _config = &config;
}

void DailyQuestItem::Awake() {
  if (_claimButton == nullptr) return;
  _claimButton->onClick.Add(this, &DailyQuestItem::OnClaim);
  claimAlive_ = _claimButton->LifetimeToken();
}

void DailyQuestItem::OnDestroy() {
  if (!claimAlive_.expired()) _claimButton->onClick.Remove(this, &DailyQuestItem::OnClaim);
}

void DailyQuestItem::Draw(const Data::QuestItemData& data) {
  _questItemData = data;
  if (_description != nullptr) _description->SetText(data.Description);
  if (_rewardLabel != nullptr) _rewardLabel->SetText(std::to_string(data.Reward.Amount));
  DrawBars(_maskableProgress, _disableProgress, data.Progress, data.Target);
  // The claimed flag is tested first because a paid quest normally still has its full progress and
  // would otherwise show as claimable.
  if (data.IsGettingReward)
    ShowState(State::Claimed);
  else if (data.Progress >= data.Target)
    ShowState(State::Claimable);
  else
    ShowState(State::InProgress);
}

void DailyQuestItem::ShowState(State state) {
  bool claimed = state == State::Claimed;
  SetShown(_disableBackground, claimed);
  SetShown(_checkRoot, claimed);
  SetShown(_disableCoinIcon, claimed);
  SetShown(_disableProgress, claimed);
  SetShown(_claimButton, state == State::Claimable);
  SetShown(_disableClaimButton, state == State::InProgress);
  SetShown(_enableCoinIcon, !claimed);
  SetShown(_maskableProgress, !claimed);
}

void DailyQuestItem::OnClaim() {
  if (_claimDailyQuestReward == nullptr || _config == nullptr) {
    engine::Log::Error("DailyQuestItem: not injected; the claim is ignored");
    return;
  }
  const Data::TaskData* task = nullptr;
  // A failed lookup returns before the row is marked, so it stays claimable; a failure in Execute
  // below does not return.
  try {
    task = &_config->GetTaskById(_questItemData.QuestId);
  } catch (const std::exception& error) {
    engine::Log::Error(std::string("Daily quest claim failed: ") + error.what());
    return;
  }
  try {
    glm::vec3 icon = _enableCoinIcon != nullptr ? _enableCoinIcon->transform().position() : glm::vec3(0.0f);
    _claimDailyQuestReward->Execute(*task, icon, icon);
  } catch (const std::exception& error) {
    // The quest stays marked as paid (a reward of an unknown currency, say).
    engine::Log::Error(std::string("Daily quest claim failed: ") + error.what());
  }
  _questItemData.IsGettingReward = true;
  ShowState(State::Claimed);
}

}  // namespace VarnelCommon::Quest::Scripts
