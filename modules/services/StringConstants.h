// Names shared across the package: the preferences key of the player's preferences data and
// the name of the scene object that holds object pools (the shop's pool holder uses it).
#pragma once

namespace VarnelCommon::Utils::StringConstants {

inline constexpr const char* PLAYER_PREFS_DATA_KEY = "player_prefs_data";
inline constexpr const char* OBJECT_POOL_GO = "object_pool_go";

}  // namespace VarnelCommon::Utils::StringConstants
