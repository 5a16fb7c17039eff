/*
 * Checks how records that list their fields in a static Describe are turned into JSON text and
 * back. ToText writes the type name and then the described members, while FromText fills an object
 * the caller already holds, so whatever the text does not mention keeps its value. Later tests
 * cover the failure side: errors carry the path of the member, and numbers outside a member's
 * range either throw or are collected in a list the caller passes.
 */
#include "engine/json/Members.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/json/Serializer.h"

namespace {

using engine::json::FromText;
using engine::json::Members;
using engine::json::ReadError;
using engine::json::ToText;

struct Reward {
  std::int32_t Amount = 0;
  std::string Currency;
  // Lets the tests compare whole rewards, and vectors of them, with EXPECT_EQ.
  bool operator==(const Reward&) const = default;

  // The order of the Add calls is the order in the written text, and the names given here are the
  // ones in the file, independent of the C++ field names.
  static void Describe(Members<Reward>& m) {
    m.Type("Test.Data.Reward", "TestLib");
    m.Add("Amount", &Reward::Amount);
    m.Add("Currency", &Reward::Currency);
  }
};

struct Sample {
  std::int32_t Count = 0;
  std::int64_t InstallTime = 0;
  double Ratio = 0.0;
  bool Done = false;
  std::string Title;
  Reward Prize;
  std::vector<std::int32_t> Steps;
  std::vector<Reward> History;

  static void Describe(Members<Sample>& m) {
    m.Type("Test.Data.Sample", "TestLib");
    m.Add("Count", &Sample::Count);
    // The file name differs from the field name InstallTime in its first letter; the expected text
    // below uses this spelling.
    m.Add("installTime", &Sample::InstallTime);
    m.Add("Ratio", &Sample::Ratio);
    m.Add("Done", &Sample::Done);
    m.Add("Title", &Sample::Title);
    m.Add("Prize", &Sample::Prize);
    m.Add("Steps", &Sample::Steps);
    m.Add("History", &Sample::History);
  }
};

// Every member differs from its default, so one that is dropped in writing or reading shows up in
// the round trip.
Sample Filled() {
  Sample s;
  s.Count = -7;
  s.InstallTime = 9007199254740993;  // 2^53 + 1: lost if it ever passes through a double
  s.Ratio = 100.0;
  s.Done = true;
  s.Title = "Caps";
  s.Prize = {5, "coins"};
  s.Steps = {1, 2};
  s.History = {{1, "keys"}};
  return s;
}

TEST(JsonMembers, WritesTypeFirstThenMembersInOrder) {
  // Lists are written as an object with their own "$type" and the elements under "$values". The
  // element's type name is part of the list's, so renaming a record in Describe also changes the
  // text of the lists that hold it.
  EXPECT_EQ(ToText(Filled()),
            R"({
  "$type": "Test.Data.Sample, TestLib",
  "Count": -7,
  "installTime": 9007199254740993,
  "Ratio": 100.0,
  "Done": true,
  "Title": "Caps",
  "Prize": {
    "$type": "Test.Data.Reward, TestLib",
    "Amount": 5,
    "Currency": "coins"
  },
  "Steps": {
    "$type": "Basic.List`1[[Basic.Int32, Basic]], Basic",
    "$values": [
      1,
      2
    ]
  },
  "History": {
    "$type": "Basic.List`1[[Test.Data.Reward, TestLib]], Basic",
    "$values": [
      {
        "$type": "Test.Data.Reward, TestLib",
        "Amount": 1,
        "Currency": "keys"
      }
    ]
  }
})");
}

TEST(JsonMembers, RoundTripKeepsEveryValue) {
  // Starts from a fresh object because lists are appended to: reading into one that already had
  // Steps would give more than {1, 2}.
  Sample read;
  FromText(ToText(Filled()), read);
  EXPECT_EQ(read.Count, -7);
  EXPECT_EQ(read.InstallTime, 9007199254740993);
  EXPECT_EQ(read.Ratio, 100.0);
  EXPECT_TRUE(read.Done);
  EXPECT_EQ(read.Title, "Caps");
  EXPECT_EQ(read.Prize, (Reward{5, "coins"}));
  EXPECT_EQ(read.Steps, (std::vector<std::int32_t>{1, 2}));
  EXPECT_EQ(read.History, (std::vector<Reward>{{1, "keys"}}));
}

TEST(JsonMembers, ReadingMatchesNamesSkipsUnknownAndKeepsMissing) {
  Sample s;
  s.Title = "kept";
  s.Steps = {9};
  // Root "$type" is ignored; names match ignoring case; "Steps" are appended to the list held.
  FromText(R"({"$type": "Something.Else, X", "COUNT": 4, "ratio": 2, "Extra": {"a": [1]},
               "steps": [3], "Prize": {"amount": 8}})",
           s);
  EXPECT_EQ(s.Count, 4);
  // An integer in the text is accepted for a double member; the reverse, 1.5 for an integer, is an
  // error.
  EXPECT_EQ(s.Ratio, 2.0);
  EXPECT_EQ(s.Title, "kept");
  // The nested object follows the same rule as the root: "amount" matches Amount, and the absent
  // Currency stays empty.
  EXPECT_EQ(s.Prize, (Reward{8, ""}));
  EXPECT_EQ(s.Steps, (std::vector<std::int32_t>{9, 3}));
}

struct TwoCases {
  std::int32_t Upper = 0;
  std::int32_t Lower = 0;
  // Two names that differ only in case. "mode" fits the second exactly, while "MODE" fits neither
  // exactly and goes to the one added first.
  static void Describe(Members<TwoCases>& m) {
    m.Type("Test.TwoCases", "TestLib");
    m.Add("Mode", &TwoCases::Upper);
    m.Add("mode", &TwoCases::Lower);
  }
};

TEST(JsonMembers, ExactNameWinsOverCaseInsensitiveMatch) {
  TwoCases t;
  FromText(R"({"mode": 2, "MODE": 1})", t);
  EXPECT_EQ(t.Lower, 2);
  EXPECT_EQ(t.Upper, 1);
}

TEST(JsonMembers, MismatchesAreReadErrorsNamingTheMember) {
  struct Case {
    const char* text;
    const char* message;
  };
  // Messages start with the path to the value, list indexes included, as in "History.0.Amount"; an
  // error at the root has no prefix. The two range cases are one past the largest 32-bit and
  // 64-bit signed integers. Unlike the root's, the "$type" of a nested member must match the
  // declared type. A plain array is also accepted for a list, which is how the History case
  // reaches its element.
  const Case cases[] = {
      {R"({"Count": "3"})", "Count: expected an integer, found text"},
      {R"({"Count": 1.5})", "Count: expected an integer, found a floating number"},
      {R"({"Count": 2147483648})", "Count: 2147483648 is out of range"},
      {R"({"installTime": 9223372036854775808})", "installTime: 9223372036854775808 is out of range"},
      {R"({"Done": 1})", "Done: expected a boolean, found an integer"},
      {R"({"Title": 5})", "Title: expected text, found an integer"},
      {R"({"Prize": {"$type": "Test.Data.Other, TestLib"}})",
       "Prize: \"$type\" Test.Data.Other, TestLib is not compatible with Test.Data.Reward, TestLib"},
      {R"({"History": {"$type": "Basic.List`1[[Basic.Int32, Basic]], Basic", "$values": []}})",
       "History: \"$type\" Basic.List`1[[Basic.Int32, Basic]], Basic is not compatible with "
       "Basic.List`1[[Test.Data.Reward, TestLib]], Basic"},
      {R"({"History": [{"Amount": "x"}]})", "History.0.Amount: expected an integer, found text"},
      {R"({"Steps": 3})", "Steps: expected a list, found an integer"},
      {R"([1])", "expected an object, found an array"},
  };
  for (const Case& c : cases) {
    // A new object for each case keeps values from an earlier partial read out of the next one.
    Sample s;
    try {
      FromText(c.text, s);
      // Records the failure without leaving the test, so the remaining cases still run.
      ADD_FAILURE() << "no error for " << c.text;
    } catch (const ReadError& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
}

TEST(JsonMembers, FailedReadKeepsMembersReadBeforeIt) {
  Sample s;
  // Members are stored as the text is read: Count is already set when Done fails, and Title, which
  // comes after it, is never reached. Nothing is rolled back, so a caller who needs all or nothing
  // must read into a temporary object.
  EXPECT_THROW(FromText(R"({"Count": 5, "Done": "yes", "Title": "never"})", s), ReadError);
  EXPECT_EQ(s.Count, 5);
  EXPECT_EQ(s.Title, "");
}

TEST(JsonMembers, NonFiniteDoublesAndNullTextRoundTrip) {
  Sample s;
  s.Ratio = -std::numeric_limits<double>::infinity();
  Sample back;
  back.Title = "x";
  FromText(ToText(s), back);
  EXPECT_EQ(back.Ratio, s.Ratio);
  FromText(R"({"Ratio": "NaN", "Title": null})", back);
  // NaN is unequal to itself, so EXPECT_EQ could not confirm it.
  EXPECT_TRUE(std::isnan(back.Ratio));
  EXPECT_EQ(back.Title, "");
}

// A record whose members take only some of their type's values from a file.
struct Progress {
  std::int32_t Level = 0;
  std::int32_t Count = 0;
  std::int64_t Started = 0;
  std::vector<std::int32_t> Steps;
  std::string Title;

  static void Describe(Members<Progress>& m) {
    m.Type("Test.Data.Progress", "TestLib");
    // Bounds narrow the member's range further than its type does, and the message then quotes
    // them; a member without bounds, like Count, reports only that the value is out of range.
    m.Add("Level", &Progress::Level, engine::json::NOT_NEGATIVE);
    m.Add("Count", &Progress::Count);
    m.Add("Started", &Progress::Started, engine::json::Bounds{10, 20});
    m.Add("Steps", &Progress::Steps);
    m.Add("Title", &Progress::Title);
  }
};

TEST(JsonMembers, OutOfRangeValuesAreRejectedAndTheirMembersKeepTheirValue) {
  Progress p;
  p.Level = 3;
  p.Started = 15;
  // Passing this list makes an out-of-range number a recorded entry instead of an exception, so
  // reading goes on to the members after it.
  engine::json::Rejections rejected;
  FromText(
      R"({"level": -1, "Count": 2147483648, "Started": 21, "Steps": [1, -2147483649, 3], "Title": "kept"})",
      p, &rejected);
  EXPECT_EQ(p.Level, 3);
  // 2147483648 is one more than a 32-bit integer holds; it is neither wrapped nor clamped, and the
  // member stays at 0.
  EXPECT_EQ(p.Count, 0);
  EXPECT_EQ(p.Started, 15);
  EXPECT_EQ(p.Steps, (std::vector<std::int32_t>{1, 0, 3}));  // a rejected element takes its type's default
  EXPECT_EQ(p.Title, "kept");
  std::vector<std::string> messages;
  // Entries follow the order of the text and use the described name, so "level" is reported as
  // "Level".
  for (const ReadError& e : rejected) messages.push_back(e.what());
  EXPECT_EQ(messages, (std::vector<std::string>{
                          "Level: -1 is out of range (0 to 2147483647)", "Count: 2147483648 is out of range",
                          "Started: 21 is out of range (10 to 20)", "Steps.1: -2147483649 is out of range"}));

  // The ends of a range are in it; without a list the first rejection is an error.
  FromText(R"({"Level": 2147483647, "Started": 10})", p);
  EXPECT_EQ(p.Level, 2147483647);
  EXPECT_EQ(p.Started, 10);
  try {
    // Both numbers are out of range, but the exception at Level ends the read before Started is
    // looked at.
    FromText(R"({"Title": "x", "Level": -5, "Started": 99})", p);
    ADD_FAILURE() << "no error";
  } catch (const ReadError& e) {
    EXPECT_STREQ(e.what(), "Level: -5 is out of range (0 to 2147483647)");
  }
}

}  // namespace
