// Shared by the quest module's tests: small configurations built in code, and a save
// container on a temporary data folder with the quest and wallet records registered.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/NativeDataFolder.h"
#include "modules/quests/data/QuestConfigs.h"
#include "modules/quests/data/QuestRecords.h"
#include "persistence/BaseUserProfileModel.h"
#include "persistence/DataContainer.h"
#include "persistence/UserData.h"
#include "persistence/UserInventory.h"
#include "tests/support/TempFolder.h"

namespace quest_test {

namespace Data = VarnelCommon::Quest::Scripts::Data;

// Builds small quest configurations in memory and opens a real save container on a temporary
// folder, so tests can run the module without config files. Tasks go into weighted categories, and
// both end up in the config objects a test hands to the code it runs. The container owns the quest
// and wallet records, and the wallet model on top of it reads balances from that same container.
// Records reached through it are live references, good until the container is opened again.
inline Data::TaskData Task(int id, Data::EventType type, std::vector<int> targets,
                           std::vector<int> coins = {}, bool rewrite = false,
                           std::vector<int> parameters = {}) {
  Data::TaskData task;
  task.Id = id;
  task.MetaData.Name = "Task " + std::to_string(id);
  task.MetaData.Description = "Do it {0} times";
  task.TriggerData.EventType = type;
  task.TriggerData.Rewrite = rewrite;
  task.TriggerData.Parameters = std::move(parameters);
  for (int target : targets) task.ConditionData.push_back({target});
  // With no amounts given, each target gets a reward of 10, so targets {5, 20} give two stages
  // paying 10 each. A given list is used as it stands and is not matched to the number of targets.
  if (coins.empty()) coins.assign(targets.size(), 10);
  for (int amount : coins) task.RewardData.push_back({"coins", amount});
  return task;
}

inline Data::CategoryData Category(int size, std::vector<std::pair<int, Data::TaskData>> items) {
  Data::CategoryData category;
  category.Size = size;
  for (auto& [weight, task] : items) category.Items.push_back({weight, task});
  return category;
}

// A save container on a fresh folder with both quest records and the wallet's registered.
struct Saves {
  explicit Saves(const char* label = "quests") : folder(label) { Open(); }
  void Open() {
    // The old container goes before the data folder it was built on is replaced. References taken
    // earlier from daily() or achievements() end here and must be fetched again.
    container.reset();
    dataFolder = std::make_unique<engine::NativeDataFolder>(folder.root().string());
    container = std::make_unique<VarnelCommon::SaveSystem::DataContainer>(*dataFolder);
    container->RegisterSaveable(std::make_unique<VarnelCommon::UserProfile::UserInventory>())
        .RegisterSaveable(std::make_unique<VarnelCommon::UserProfile::UserData>())
        .RegisterSaveable(std::make_unique<Data::AchievementsData>())
        .RegisterSaveable(std::make_unique<Data::DailyQuestData>());
    profile = std::make_unique<VarnelCommon::UserProfile::BaseUserProfileModel>(*container);
  }
  Data::DailyQuestData& daily() { return container->GetData<Data::DailyQuestData>(); }
  Data::AchievementsData& achievements() { return container->GetData<Data::AchievementsData>(); }
  double coins() const { return profile->GetCurrencyCount("coins"); }

  // Declared first, so it is destroyed last: the profile, the container and the data folder are
  // gone before the directory they work in.
  test_support::TempFolder folder;
  std::unique_ptr<engine::NativeDataFolder> dataFolder;
  std::unique_ptr<VarnelCommon::SaveSystem::DataContainer> container;
  std::unique_ptr<VarnelCommon::UserProfile::BaseUserProfileModel> profile;
};

}  // namespace quest_test
