// One row of the achievements window: the current stage's description, reward and bars,
// and its claim button; "Completed" once every stage is claimed.
#pragma once

#include <memory>

#include "engine/core/AuthoredData.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/di/MemoryPool.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "modules/quests/data/QuestConfigs.h"
#include "modules/quests/data/QuestRecords.h"
#include "modules/quests/windows/MaskableProgress.h"

namespace VarnelCommon::Quest::Scripts {

class IClaimCommand;
class ClaimAchievementRewardCommand;
class IEventsLogger;
class AchievementDataProvider;

// Keeps its own copies of the record and the configuration, so the caller's objects need not
// outlive a Draw, and a later change to the saved record shows only at the next one.
class AchievementItem : public engine::Component, public engine::di::IPoolable {
 public:
  static constexpr const char* COMPLETED = "Completed";

  // The container has no conditional bindings: the row asks for its claim command by type.
  void Inject(ClaimAchievementRewardCommand& claimAchievementCommand, IEventsLogger& eventsLogger,
              AchievementDataProvider& achievementDataProvider);

  // May be called again for another achievement: both copies and the visible state are replaced,
  // so a pooled row needs no clearing in OnDespawned.
  void Draw(const Data::AchievementData& data, const Data::TaskData& cfg);
  // Also true for a row not drawn yet, since Stage 0 already equals the size of an empty condition
  // list.
  bool IsComplete() const;
  // Reaching the target is enough: 10 of 10 is claimable, 9 of 10 is not.
  bool IsClaimable() const;
  const Data::TaskData& Task() const { return _cfgData; }

  void Awake() override;
  void OnDestroy() override;
  void OnSpawned(engine::di::IMemoryPool&) override {}
  void OnDespawned() override {}
  bool IsPassive() const override { return true; }

  static void Describe(engine::FieldList<AchievementItem>& f) {
    f.Add("description", &AchievementItem::_description)
        .Add("rewardLabel", &AchievementItem::_rewardLabel)
        .Add("maskableProgress", &AchievementItem::_maskableProgress)
        .Add("disabledProgress", &AchievementItem::_disabledProgress)
        .Add("completeAchievementRoot", &AchievementItem::_completeAchievementRoot)
        .Add("disabledClaimButton", &AchievementItem::_disabledClaimButton)
        .Add("disabledCoinIcon", &AchievementItem::_disabledCoinIcon)
        .Add("disabledBackground", &AchievementItem::_disabledBackground)
        .Add("coinIcon", &AchievementItem::_coinIcon)
        .Add("claimButton", &AchievementItem::_claimButton);
  }

  engine::ui::Text* _description = nullptr;
  engine::ui::Text* _rewardLabel = nullptr;
  // Completion decides which of the two bars is visible.
  MaskableProgress* _maskableProgress = nullptr;
  MaskableProgress* _disabledProgress = nullptr;
  engine::GameObject* _completeAchievementRoot = nullptr;
  // Takes the claim button's place while the current stage's target is not reached.
  engine::GameObject* _disabledClaimButton = nullptr;
  engine::GameObject* _disabledCoinIcon = nullptr;
  engine::GameObject* _disabledBackground = nullptr;
  // Its position is passed to the claim command as both `from` and `to`; the origin serves when it
  // is null.
  engine::GameObject* _coinIcon = nullptr;
  engine::ui::Button* _claimButton = nullptr;

 private:
  // Exceptions derived from std::exception end here as an error line and do not reach the button's
  // event.
  void OnClaim();

  Data::AchievementData _savedData;
  Data::TaskData _cfgData;
  // Not owned, and null until Inject. OnClaim refuses to run without the command or the provider,
  // but without the logger it merely skips the completion event.
  IClaimCommand* _claimAchievementCommand = nullptr;
  IEventsLogger* _eventsLogger = nullptr;
  AchievementDataProvider* _achievementDataProvider = nullptr;
  // Expired until Awake finds a claim button, and again once that button is gone.
  std::weak_ptr<const void> claimAlive_;
};

}  // namespace VarnelCommon::Quest::Scripts
