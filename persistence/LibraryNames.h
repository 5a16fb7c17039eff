// The library names written into "$type" values of saved records: the game's own records
// and the shared package's. Part of the save-file format, like the basic type names in
// engine/json/TypeNames.h: files written by one build are read by every later one.
#pragma once

namespace VarnelCommon::SaveSystem::names {

// Library of the game's own records ("Game.Data.PlayerData, Milliner").
inline constexpr const char* GAME_LIBRARY = "Milliner";
// Library of the shared package's records and dictionary.
inline constexpr const char* SHARED_LIBRARY = "VarnelCommon";

}  // namespace VarnelCommon::SaveSystem::names
