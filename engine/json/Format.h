// Text of the save-file format: two-space indentation, one member or element per line,
// `"key": value`, floating values always with a decimal point and in the shortest form
// that reads back to the same double. nlohmann's own dump differs (large doubles in
// exponent form without a point, non-finite values as null), so the text is written here.
#pragma once

#include <cstddef>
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

// How deeply arrays and objects may nest in a document that is read. Saved records nest five
// levels at most (record, dictionary, nested record, list object, its values); the limit
// leaves room for more and keeps every walk over a document (the parser's own copies of
// nested values are recursive) far from the stack's end.
inline constexpr std::size_t MAX_DEPTH = 64;

// The deepest nesting of arrays and objects in `text`, counted over the brackets outside
// strings without parsing; exact for valid JSON.
std::size_t NestingDepth(std::string_view text);

// Parses one whole document; a malformed text, or one nested deeper than MAX_DEPTH, is a
// ReadError.
Json Parse(std::string_view text);

}  // namespace engine::json
