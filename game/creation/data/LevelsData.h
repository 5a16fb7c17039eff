// Settings objects of the level catalogue: the ordered list of levels ("LevelsData"), the
// reward paid by the victory window, and the step templates the unused step factory reads.
#pragma once

#include <string>
#include <vector>

#include "engine/core/AuthoredData.h"
#include "game/creation/data/LevelData.h"

namespace Game::Data {

class LevelsData : public engine::SettingsObject {
 public:
  std::vector<LevelData> data;
  static void Describe(engine::FieldList<LevelsData>& f) { f.Add("data", &LevelsData::data); }
};

struct RewardData {
  std::string ItemId;  // the wallet currency
  std::int32_t Count = 0;
  static void Describe(engine::FieldList<RewardData>& f) {
    f.Add("ItemId", &RewardData::ItemId).Add("Count", &RewardData::Count);
  }
};

class LevelReward : public engine::SettingsObject {
 public:
  RewardData RewardData_;
  std::int32_t Multiplier = 1;
  const RewardData& Reward() const { return RewardData_; }
  static void Describe(engine::FieldList<LevelReward>& f) {
    f.Add("RewardData", &LevelReward::RewardData_).Add("Multiplier", &LevelReward::Multiplier);
  }
};

class StepControllers : public engine::SettingsObject {
 public:
  std::vector<engine::TemplateRef> stepControllers;
  const std::vector<engine::TemplateRef>& StepControllersList() const { return stepControllers; }
  static void Describe(engine::FieldList<StepControllers>& f) {
    f.Add("stepControllers", &StepControllers::stepControllers);
  }
};

}  // namespace Game::Data
