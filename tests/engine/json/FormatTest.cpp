/*
 * Pins both directions of the JSON text layer: what FormatDouble and Dump write, and what Parse
 * accepts or refuses. Most checks feed written text back to Parse, so the writer and the reader
 * have to agree on number forms, escapes and layout. The rest cover refusals, which surface as
 * ReadError, and the nesting count that bounds how deep a document may go.
 */
#include "engine/json/Format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace {

using engine::json::Dump;
using engine::json::FormatDouble;
using engine::json::Json;
using engine::json::Parse;
using engine::json::ReadError;

TEST(JsonFormat, DoublesAreShortestWithDecimalPoint) {
  struct Case {
    double value;
    const char* text;
  };
  // The table fixes where plain digits give way to an exponent: 0.000001 and 1e20 are still plain,
  // 1.5e-7 and 1e21 are not. The exponent form keeps a decimal point too, as in "5.0e-324".
  const Case cases[] = {
      {0.0, "0.0"},
      {-0.0, "-0.0"},
      {100.0, "100.0"},
      {0.1, "0.1"},
      {-2.5, "-2.5"},
      {123.456, "123.456"},
      {1.0 / 3.0, "0.3333333333333333"},
      {0.000001, "0.000001"},
      {1.5e-7, "1.5e-07"},
      {9007199254740994.0, "9007199254740994.0"},  // beyond 2^53, still written as an integer
      {1e20, "100000000000000000000.0"},
      {1e21, "1.0e+21"},
      {std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
      {std::numeric_limits<double>::denorm_min(), "5.0e-324"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatDouble(c.value), c.text);
    Json back = Parse(c.text);
    // Text without the point, such as "100", would come back as an integer, and the value's kind
    // would change on a round trip.
    ASSERT_TRUE(back.is_number_float()) << c.text;
    // -0.0 == 0.0 is true, so the value check below cannot notice a lost sign.
    EXPECT_EQ(std::signbit(back.get<double>()), std::signbit(c.value)) << c.text;
    EXPECT_EQ(back.get<double>(), c.value) << c.text;
  }
}

TEST(JsonFormat, EveryDoubleReadsBackBitForBit) {
  // A fixed seed yields the same sequence on each run, so a failure can be repeated.
  std::mt19937_64 random(20240611);
  for (int i = 0; i < 10000; ++i) {
    std::uint64_t bits = random();
    double value;
    std::memcpy(&value, &bits, sizeof value);
    // Random bit patterns include infinities and NaNs, which a JSON number cannot express.
    if (!std::isfinite(value)) continue;
    std::string text = FormatDouble(value);
    ASSERT_NE(text.find('.'), std::string::npos) << text;
    double back = Parse(text).get<double>();
    std::uint64_t backBits;
    std::memcpy(&backBits, &back, sizeof back);
    ASSERT_EQ(backBits, bits) << text;
  }
}

TEST(JsonFormat, DumpWritesOneMemberPerLineWithTwoSpaces) {
  Json doc = Json::object();
  doc["$type"] = "T, L";
  doc["Count"] = 3;
  // 2^53 + 1 has no exact double, so this member shows that integers are written without a detour
  // through one.
  doc["Big"] = std::int64_t{9007199254740993};
  doc["Ratio"] = 2.0;
  doc["Off"] = false;
  doc["Text"] = "a\"b\\c\n\x01";
  doc["Empty"] = Json::object();
  doc["None"] = Json::array();
  doc["List"] = Json::array({1, Json::object({{"k", nullptr}})});
  // Members are expected in insertion order, not sorted: "Count" comes before "Big". Empty
  // containers stay on one line.
  EXPECT_EQ(Dump(doc),
            "{\n"
            "  \"$type\": \"T, L\",\n"
            "  \"Count\": 3,\n"
            "  \"Big\": 9007199254740993,\n"
            "  \"Ratio\": 2.0,\n"
            "  \"Off\": false,\n"
            "  \"Text\": \"a\\\"b\\\\c\\n\\u0001\",\n"
            "  \"Empty\": {},\n"
            "  \"None\": [],\n"
            "  \"List\": [\n"
            "    1,\n"
            "    {\n"
            "      \"k\": null\n"
            "    }\n"
            "  ]\n"
            "}");
  EXPECT_EQ(Parse(Dump(doc)), doc);
}

TEST(JsonFormat, InvalidUtf8IsReplacedSoTheFileStaysReadable) {
  // The byte 0xFF never occurs in valid UTF-8. It comes back as U+FFFD, whose encoding is EF BF
  // BD.
  Json doc = Json::object({{"Name", std::string("ab\xff")}});
  std::string text = Dump(doc);
  EXPECT_EQ(Parse(text)["Name"], "ab\xEF\xBF\xBD");
}

TEST(JsonFormat, MalformedTextIsAReadError) {
  // In order: no value, an unclosed object, a trailing comma, a number too large for a double, a
  // second value after the root, and a raw invalid byte, which is refused on reading although Dump
  // replaces it on writing.
  for (const char* text : {"", "{", "{\"a\": 1,}", "{\"a\": 1e999}", "[1] 2", "{\"a\": \"\xff\"}"})
    EXPECT_THROW(Parse(text), ReadError) << text;
}

TEST(JsonFormat, NestingDepthCountsBracketsOutsideStrings) {
  struct Case {
    const char* text;
    std::size_t depth;
  };
  // The result is the deepest level, not the number of brackets. In the third case the path { [ {
  // [ gives 4 and the later {} only reaches 2. In the last case the unmatched closers do not count
  // below zero, so the two openers after them still give 2.
  const Case cases[] = {
      {"5", 0},
      {"[]", 1},
      {R"({"a": [1, {"b": []}], "c": {}})", 4},
      {R"({"a": "[[[{{{"})", 1},
      {R"({"a\"[[": "\\", "b": ["]]]"]})", 2},  // escaped quote, escaped backslash
      {"]]][[", 2},                             // unbalanced text: the parser rejects it
  };
  for (const Case& c : cases) EXPECT_EQ(engine::json::NestingDepth(c.text), c.depth) << c.text;
}

// Such a document used to overflow the stack inside the parser, which copies nested values
// recursively while it grows an object; now it is refused before parsing.
TEST(JsonFormat, DocumentsNestedBeyondTheLimitAreReadErrors) {
  // The root object adds one level to the arrays, so MAX_DEPTH - 1 arrays just fit and MAX_DEPTH
  // arrays are one level too many.
  const auto nested = [](std::size_t depth) {
    return R"({"MoneyCount": )" + std::string(depth, '[') + std::string(depth, ']') + R"(, "Level": 1})";
  };
  // The limit itself is still read; the root object is one of its levels.
  EXPECT_NO_THROW(Parse(nested(engine::json::MAX_DEPTH - 1)));
  for (std::size_t depth : {engine::json::MAX_DEPTH, std::size_t{100000}}) {
    try {
      Parse(nested(depth));
      ADD_FAILURE() << "no error at depth " << depth;
    } catch (const ReadError& e) {
      EXPECT_EQ(std::string(e.what()), "nested deeper than the limit of 64 levels");
    }
  }
}

}  // namespace
