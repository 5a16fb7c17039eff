// What the victory window shows: the level's reward and the factor a watched rewarded
// advertisement applies to it.
#pragma once

#include <cstdint>

namespace UI::Victory {

struct VictoryWindowData {
  std::int32_t Reward = 0;
  std::int32_t RewardMultiplier = 1;
};

}  // namespace UI::Victory
