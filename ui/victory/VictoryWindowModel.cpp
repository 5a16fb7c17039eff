#include "ui/victory/VictoryWindowModel.h"

#include <cstdint>

namespace UI::Victory {

VictoryWindowData VictoryWindowModel::WindowData() const {
  return {levelReward_.Reward().Count, levelReward_.Multiplier};
}

void VictoryWindowModel::ApplyReward() {
  userProfileModel_.TryUpdateWallet(levelReward_.Reward().ItemId,
                                    static_cast<double>(levelReward_.Reward().Count));
}

void VictoryWindowModel::ApplyIncreasedReward() {
  // Multiplied in 64 bits: authored values whose product leaves the int range pay the true
  // product instead of a wrapped (possibly negative) one.
  const std::int64_t product = static_cast<std::int64_t>(levelReward_.Reward().Count) *
                               static_cast<std::int64_t>(levelReward_.Multiplier);
  userProfileModel_.TryUpdateWallet(levelReward_.Reward().ItemId, static_cast<double>(product));
}

}  // namespace UI::Victory
