// The windows' row pools. Spawning activates a pooled row (copying the row template when
// the pool is empty) and draws it with the spawn arguments; despawning deactivates it.
#pragma once

#include "engine/di/MemoryPool.h"
#include "modules/quests/data/QuestConfigs.h"
#include "modules/quests/data/QuestRecords.h"
#include "modules/quests/data/QuestViewData.h"
#include "modules/quests/windows/AchievementItem.h"
#include "modules/quests/windows/DailyQuestItem.h"

namespace VarnelCommon::Quest::Scripts {

class DailyQuestItemMemoryPool : public engine::di::MemoryPool<DailyQuestItem> {
 public:
  using MemoryPool::Despawn;
  DailyQuestItem& Spawn(const Data::QuestItemData& data) {
    DailyQuestItem& row = MemoryPool::Spawn();
    row.gameObject().SetActive(true);
    row.Draw(data);
    return row;
  }
  void Despawn(DailyQuestItem& row) {
    row.gameObject().SetActive(false);
    MemoryPool::Despawn(row);
  }
};

class AchievementItemMemoryPool : public engine::di::MemoryPool<AchievementItem> {
 public:
  using MemoryPool::Despawn;
  AchievementItem& Spawn(const Data::AchievementData& data, const Data::TaskData& cfg) {
    AchievementItem& row = MemoryPool::Spawn();
    row.gameObject().SetActive(true);
    row.Draw(data, cfg);
    return row;
  }
  void Despawn(AchievementItem& row) {
    row.gameObject().SetActive(false);
    MemoryPool::Despawn(row);
  }
};

}  // namespace VarnelCommon::Quest::Scripts
