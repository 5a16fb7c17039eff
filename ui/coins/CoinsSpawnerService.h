// The coin fly-out's entry point for the trade: a burst of coins from a screen point into
// the coin counter. It moves no money (the trade credits it separately) and the number of
// coins does not depend on the amount. Game scene single; depends on the engine and the
// profile only.
#pragma once

#include <functional>

#include <glm/glm.hpp>

#include "engine/di/Deps.h"
#include "engine/di/Lifecycle.h"
#include "persistence/BaseUserProfileModel.h"
#include "ui/coins/CoinsSpawnerView.h"
#include "ui/coins/UICoinView.h"

namespace UI::Coins {

class CoinsSpawnerService : public engine::di::IInitializable {
 public:
  using Deps = engine::di::Deps<CoinsSpawnerView, VarnelCommon::UserProfile::BaseUserProfileModel,
                                UICoinView::Factory>;
  CoinsSpawnerService(CoinsSpawnerView& view,
                      VarnelCommon::UserProfile::BaseUserProfileModel& userProfileModel,
                      UICoinView::Factory& coinFactory);

  // Hands the pool to the view.
  void Initialize() override;

  // `startPoint`'s z is dropped; `coinsReward` changes nothing; `endCallback`, when given,
  // runs 0.8 s after the burst.
  void SpawnCoins(glm::vec3 startPoint, int coinsReward, std::function<void()> endCallback = {});

 private:
  CoinsSpawnerView& coinsSpawnerView;
  [[maybe_unused]] VarnelCommon::UserProfile::BaseUserProfileModel& userProfileModel;  // not read
  UICoinView::Factory& coinFactory;
};

}  // namespace UI::Coins
