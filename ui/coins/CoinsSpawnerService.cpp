/*
 * Passes a trade's coin burst on to the view, after giving that view the factory it takes coins
 * from. Initialize must run before a burst of one or more coins, or the view throws.
 */
#include "ui/coins/CoinsSpawnerService.h"

namespace UI::Coins {

CoinsSpawnerService::CoinsSpawnerService(CoinsSpawnerView& view,
                                         VarnelCommon::UserProfile::BaseUserProfileModel& profile,
                                         UICoinView::Factory& factory)
    : coinsSpawnerView(view), userProfileModel(profile), coinFactory(factory) {}

void CoinsSpawnerService::Initialize() {
  coinsSpawnerView.Bind(coinFactory);
}

void CoinsSpawnerService::SpawnCoins(glm::vec3 startPoint, int /*coinsReward*/,
                                     std::function<void()> endCallback) {
  // The wrapper is never empty itself; it tests endCallback when it runs.
  coinsSpawnerView.SpawnCoins(glm::vec2(startPoint), [endCallback = std::move(endCallback)] {
    if (endCallback) endCallback();
  });
}

}  // namespace UI::Coins
