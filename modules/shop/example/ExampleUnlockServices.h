// The shop example's choices: goods paid in coins or keys from the wallet, reward goods
// unlocked by watching the ads service's rewarded video, and a starter purse for a new
// player. Every unlock writes a "shop" trace line with its outcome.
#pragma once

#include <string>

#include "engine/async/RoutineScheduler.h"
#include "engine/di/Deps.h"
#include "engine/di/Lifecycle.h"
#include "integration/ads/AdsService.h"
#include "modules/shop/UnlockServices.h"
#include "persistence/BaseUserProfileModel.h"

namespace VarnelCommon::Shop::Example {

// The reward is a rewarded video of the ads service; its answer is whether it paid.
class AdsRewardManager : public IRewardManager, public engine::Lifetime {
 public:
  using Deps = engine::di::Deps<Integration::Scripts::Ads::AdsService, engine::RoutineScheduler>;
  AdsRewardManager(Integration::Scripts::Ads::AdsService& ads, engine::RoutineScheduler& scheduler)
      : ads_(ads), scheduler_(scheduler) {}

  bool IsRewardAvailable() const override { return ads_.RewardedAvailable(); }
  void GetReward(std::function<void(bool)> action) override;

 private:
  engine::Task<void> Watch(std::function<void(bool)> action);

  Integration::Scripts::Ads::AdsService& ads_;
  engine::RoutineScheduler& scheduler_;
};

// Reward goods: a rewarded video each.
class ExampleRewardUnlockService : public BaseUnlockWithRewardService {
 public:
  using Interfaces = engine::di::Interfaces<IUnlockService>;
  using Deps = engine::di::Deps<UserProfile::BaseUserProfileModel, IRewardManager>;
  ExampleRewardUnlockService(UserProfile::BaseUserProfileModel& profile, IRewardManager& rewards)
      : BaseUnlockWithRewardService(profile, rewards) {}
  bool Unlock(ShopItemPtr item, UnlockCallback callback) override;
};

// Goods paid with one wallet currency ("coins" or "keys"); others are not its kind.
class ExampleWalletUnlockService : public BaseUnlockWithSpendableService<std::int32_t> {
 public:
  ExampleWalletUnlockService(UserProfile::BaseUserProfileModel& profile, std::string currency)
      : BaseUnlockWithSpendableService(profile), currency_(std::move(currency)) {}
  bool Unlock(ShopItemPtr item, UnlockCallback callback) override;

 private:
  std::string currency_;
};

class ExampleCoinsUnlockService : public ExampleWalletUnlockService {
 public:
  using Interfaces = engine::di::Interfaces<IUnlockService>;
  using Deps = engine::di::Deps<UserProfile::BaseUserProfileModel>;
  explicit ExampleCoinsUnlockService(UserProfile::BaseUserProfileModel& profile)
      : ExampleWalletUnlockService(profile, UserProfile::Currencies::COINS) {}
};

class ExampleKeysUnlockService : public ExampleWalletUnlockService {
 public:
  using Interfaces = engine::di::Interfaces<IUnlockService>;
  using Deps = engine::di::Deps<UserProfile::BaseUserProfileModel>;
  explicit ExampleKeysUnlockService(UserProfile::BaseUserProfileModel& profile)
      : ExampleWalletUnlockService(profile, UserProfile::Currencies::KEYS) {}
};

// Pays a new player's starter purse once: the profile then holds STARTER_ITEM.
class ExampleStarterPurse : public engine::di::IInitializable {
 public:
  using Deps = engine::di::Deps<UserProfile::BaseUserProfileModel>;
  explicit ExampleStarterPurse(UserProfile::BaseUserProfileModel& profile) : profile_(profile) {}
  void Initialize() override;

  int coins = 200;
  int keys = 2;
  static constexpr const char* STARTER_ITEM = "shop_example_starter_purse";

 private:
  UserProfile::BaseUserProfileModel& profile_;
};

}  // namespace VarnelCommon::Shop::Example
