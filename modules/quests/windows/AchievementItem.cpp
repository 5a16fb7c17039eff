/*
 * Draws one achievement row from copies of its record and configuration, and handles its claim
 * button. A claim runs the command on the stored configuration, reads the saved record back and
 * draws again, which moves the row to its next stage. Inject must have run before a click can
 * claim.
 */
#include "modules/quests/windows/AchievementItem.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "modules/quests/achievements/AchievementDataProvider.h"
#include "modules/quests/daily/EventsLogger.h"
#include "modules/quests/rewards/ClaimCommands.h"
#include "modules/quests/windows/DailyQuestItem.h"

namespace VarnelCommon::Quest::Scripts {

void AchievementItem::Inject(ClaimAchievementRewardCommand& claimAchievementCommand,
                             IEventsLogger& eventsLogger, AchievementDataProvider& achievementDataProvider) {
  _claimAchievementCommand = &claimAchievementCommand;
  _eventsLogger = &eventsLogger;
  _achievementDataProvider = &achievementDataProvider;
}

void AchievementItem::Awake() {
  if (_claimButton == nullptr) return;
  _claimButton->onClick.Add(this, &AchievementItem::OnClaim);
  claimAlive_ = _claimButton->LifetimeToken();
}

void AchievementItem::OnDestroy() {
  // The button may be destroyed before the row. Without a button the token was never set, and that
  // counts as expired too.
  if (!claimAlive_.expired()) _claimButton->onClick.Remove(this, &AchievementItem::OnClaim);
}

// With three conditions, stages 0 to 2 are open and 3 is complete. An achievement without
// conditions is complete at once.
bool AchievementItem::IsComplete() const {
  return _savedData.Stage >= static_cast<std::int32_t>(_cfgData.ConditionData.size());
}

bool AchievementItem::IsClaimable() const {
  // Completeness is tested first because TargetOf clamps: with targets 10 and 20, Stage 2 would be
  // compared with 20 again.
  return !IsComplete() && _savedData.Value >= _cfgData.TargetOf(_savedData.Stage);
}

void AchievementItem::Draw(const Data::AchievementData& data, const Data::TaskData& cfg) {
  // Both copies are stored before the rest, because IsComplete and IsClaimable answer from them.
  _savedData = data;
  _cfgData = cfg;
  int stages = static_cast<int>(cfg.ConditionData.size());
  // With three stages a finished record holds Stage 3, which becomes 2 here, so the last reward
  // and target stay on display. With no stages the inner max keeps the upper limit at 0.
  int stage = std::clamp(data.Stage, 0, std::max(stages - 1, 0));
  std::int32_t target = cfg.TargetOf(stage);
  bool complete = IsComplete();
  if (_description != nullptr) _description->SetText(complete ? COMPLETED : cfg.FormattedDescription(stage));
  if (_rewardLabel != nullptr) {
    bool hasReward = stage < static_cast<int>(cfg.RewardData.size());
    _rewardLabel->SetText(hasReward ? std::to_string(cfg.RewardData[static_cast<std::size_t>(stage)].Amount)
                                    : "");
  }
  DrawBars(_maskableProgress, _disabledProgress, data.Value, target);
  // The last claim set Value to 0, so the disabled bar is drawn again with the target as both
  // amounts.
  if (complete) DrawBars(nullptr, _disabledProgress, target, target);

  bool claimable = IsClaimable();
  SetShown(_disabledBackground, complete);
  SetShown(_disabledProgress, complete);
  SetShown(_disabledCoinIcon, complete);
  SetShown(_completeAchievementRoot, complete);
  SetShown(_claimButton, claimable);
  SetShown(_disabledClaimButton, !complete && !claimable);
  SetShown(_coinIcon, !complete);
  SetShown(_maskableProgress, !complete);
}

void AchievementItem::OnClaim() {
  if (_claimAchievementCommand == nullptr || _achievementDataProvider == nullptr) {
    engine::Log::Error("AchievementItem: not injected; the claim is ignored");
    return;
  }
  try {
    glm::vec3 icon = _coinIcon != nullptr ? _coinIcon->transform().position() : glm::vec3(0.0f);
    _claimAchievementCommand->Execute(_cfgData, icon, icon);
    // The command changes the stored record and not this row's copy, so the copy is refreshed
    // before drawing.
    if (const Data::AchievementData* saved = _achievementDataProvider->TryGetAchievement(_cfgData.Id))
      _savedData = *saved;
    Draw(_savedData, _cfgData);
    // Checked after the refresh, so that the claim of the final stage itself reports the
    // completion.
    if (IsComplete() && _eventsLogger != nullptr)
      _eventsLogger->LogEvent(Data::EventType::CompleteAchievement);
  } catch (const std::exception& error) {
    engine::Log::Error(std::string("Achievement claim failed: ") + error.what());
  }
}

}  // namespace VarnelCommon::Quest::Scripts
