// The victory window's model: reads the authored level reward and pays it, plain or
// multiplied, into the shared wallet (saved with every other record by the save container).
#pragma once

#include "engine/di/Deps.h"
#include "game/creation/data/LevelsData.h"
#include "persistence/BaseUserProfileModel.h"
#include "ui/victory/VictoryWindowData.h"

namespace UI::Victory {

class VictoryWindowModel {
 public:
  using Deps = engine::di::Deps<Game::Data::LevelReward, VarnelCommon::UserProfile::BaseUserProfileModel>;
  VictoryWindowModel(const Game::Data::LevelReward& levelReward,
                     VarnelCommon::UserProfile::BaseUserProfileModel& userProfileModel)
      : levelReward_(levelReward), userProfileModel_(userProfileModel) {}

  // (RewardData.Count, Multiplier).
  VictoryWindowData WindowData() const;
  // Credits RewardData.Count to the currency RewardData.ItemId.
  void ApplyReward();
  // Credits Count x Multiplier, multiplied without wrapping.
  void ApplyIncreasedReward();

 private:
  const Game::Data::LevelReward& levelReward_;
  VarnelCommon::UserProfile::BaseUserProfileModel& userProfileModel_;
};

}  // namespace UI::Victory
