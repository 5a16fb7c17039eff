// Text of the save-file format: two-space indentation, one member or element per line,
// `"key": value`, floating values always with a decimal point and in the shortest form
// that reads back to the same double. nlohmann's own dump differs (large doubles in
// exponent form without a point, non-finite values as null), so the text is written here.
#pragma once

#include <string>
#include <string_view>

#include "engine/json/Json.h"

namespace engine::json {

// The whole document as save-file text, without a trailing newline.
std::string Dump(const Json& value);

// Shortest text that reads back as exactly `value`, always with a decimal point or an
// exponent after one ("100.0", "0.1", "1.0e+300"). Integral values below 1e21 are written
// out in full. `value` must be finite.
std::string FormatDouble(double value);

// A JSON string literal, quotes included. Invalid UTF-8 is replaced by U+FFFD so that the
// file stays valid.
std::string QuoteString(std::string_view text);

// Parses one whole document; a malformed text is a ReadError.
Json Parse(std::string_view text);

}  // namespace engine::json
