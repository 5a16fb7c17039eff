// The names written into "$type" values: the libraries records belong to and the basic
// types that appear as type arguments. Files written by one build are read by every later
// one, so these texts are part of the save-file format: never change one.
#pragma once

namespace engine::json::names {

// Library of the basic types below.
inline constexpr const char* BASIC_LIBRARY = "Basic";

inline constexpr const char* TEXT = "Basic.Text";
inline constexpr const char* BOOL = "Basic.Bool";
inline constexpr const char* INT32 = "Basic.Int32";
inline constexpr const char* INT64 = "Basic.Int64";
inline constexpr const char* FLOAT64 = "Basic.Float64";
// Generic list of one type argument: "Basic.List`1[[<element>]], Basic".
inline constexpr const char* LIST = "Basic.List`1";

}  // namespace engine::json::names
