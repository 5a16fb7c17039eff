// One row of the daily quest window: the quest's description, reward, progress bars and
// claim button, in one of three states (claimed, claimable, in progress).
#pragma once

#include <memory>

#include "engine/core/AuthoredData.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/di/MemoryPool.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "modules/quests/data/QuestConfigs.h"
#include "modules/quests/data/QuestViewData.h"
#include "modules/quests/windows/MaskableProgress.h"

namespace VarnelCommon::Quest::Scripts {

class IClaimCommand;
class ClaimDailyQuestRewardCommand;

class DailyQuestItem : public engine::Component, public engine::di::IPoolable {
 public:
  // The container has no conditional bindings: the row asks for its claim command by type.
  void Inject(ClaimDailyQuestRewardCommand& claimDailyQuestReward, Data::DailyQuestsConfig& config);

  void Draw(const Data::QuestItemData& data);
  const Data::QuestItemData& ItemData() const { return _questItemData; }

  void Awake() override;
  void OnDestroy() override;
  void OnSpawned(engine::di::IMemoryPool&) override {}
  void OnDespawned() override {}
  bool IsPassive() const override { return true; }

  static void Describe(engine::FieldList<DailyQuestItem>& f) {
    f.Add("description", &DailyQuestItem::_description)
        .Add("rewardLabel", &DailyQuestItem::_rewardLabel)
        .Add("maskableProgress", &DailyQuestItem::_maskableProgress)
        .Add("disableProgress", &DailyQuestItem::_disableProgress)
        .Add("claimButton", &DailyQuestItem::_claimButton)
        .Add("disableClaimButton", &DailyQuestItem::_disableClaimButton)
        .Add("checkRoot", &DailyQuestItem::_checkRoot)
        .Add("enableCoinIcon", &DailyQuestItem::_enableCoinIcon)
        .Add("disableCoinIcon", &DailyQuestItem::_disableCoinIcon)
        .Add("disableBackground", &DailyQuestItem::_disableBackground);
  }

  engine::ui::Text* _description = nullptr;
  engine::ui::Text* _rewardLabel = nullptr;
  MaskableProgress* _maskableProgress = nullptr;
  MaskableProgress* _disableProgress = nullptr;
  engine::ui::Button* _claimButton = nullptr;
  engine::ui::Button* _disableClaimButton = nullptr;
  engine::GameObject* _checkRoot = nullptr;
  engine::GameObject* _enableCoinIcon = nullptr;
  engine::GameObject* _disableCoinIcon = nullptr;
  engine::GameObject* _disableBackground = nullptr;

 private:
  enum class State { Claimed, Claimable, InProgress };
  void ShowState(State state);
  void OnClaim();

  IClaimCommand* _claimDailyQuestReward = nullptr;
  Data::DailyQuestsConfig* _config = nullptr;
  Data::QuestItemData _questItemData;
  std::weak_ptr<const void> claimAlive_;
};

// Shared by the rows: both bars at progress / target with the label "progress/target",
// progress clamped to 0..target.
void DrawBars(MaskableProgress* first, MaskableProgress* second, std::int32_t progress, std::int32_t target);
void SetShown(engine::GameObject* object, bool isShown);
void SetShown(engine::Component* component, bool isShown);

}  // namespace VarnelCommon::Quest::Scripts
