// Ids of the currencies kept in the wallet: a currency is an inventory item whose count is
// the balance.
#pragma once

namespace VarnelCommon::UserProfile {

struct Currencies {
  static constexpr const char* COINS = "coins";
  static constexpr const char* KEYS = "keys";
  static constexpr const char* REWARD = "reward";
};

}  // namespace VarnelCommon::UserProfile
