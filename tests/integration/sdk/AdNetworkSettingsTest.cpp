// The ad network's tuning file: values a real network could not have are refused member by
// member with a line naming the file, the member and the bound; a file too large, too deep or
// not JSON is refused whole; the refused values keep what the run would have had without them.
#include "integration/sdk/AdNetworkSettings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/ErrorLines.h"

namespace {

using Integration::Sdk::AdNetworkSettings;
using test_support::Contains;

// ReadText is given the text itself and uses this name for its error lines; no such file is
// opened.
const char* const FILE_NAME = "AdNetwork.json";

// Every member, for comparing two settings as a whole.
std::string Describe(const AdNetworkSettings& s) {
  // Two settings with equal members give the same text, since the JSON object keeps its keys
  // sorted. A member added to AdNetworkSettings has to be added here too, or the tests comparing
  // whole settings would not notice it changing.
  nlohmann::json j = {{"interstitialLoadSeconds", s.interstitialLoadSeconds},
                      {"rewardedLoadSeconds", s.rewardedLoadSeconds},
                      {"fillRate", s.fillRate},
                      {"showFailureRate", s.showFailureRate},
                      {"rewardedRetrySeconds", s.rewardedRetrySeconds},
                      {"interstitialSeconds", s.interstitialSeconds},
                      {"rewardedSeconds", s.rewardedSeconds},
                      {"rewardReportDelaySeconds", s.rewardReportDelaySeconds},
                      {"autoCloseSeconds", s.autoCloseSeconds},
                      {"randomSeed", s.randomSeed},
                      {"rewardedPlacement", s.rewardedPlacement},
                      {"rewardName", s.rewardName},
                      {"rewardAmount", s.rewardAmount}};
  return j.dump();
}

// Each case pairs one bad member with a good one. ReadText must report the bad one in a single
// line, keep the base's value for it and still read the good one.
TEST(AdNetworkSettings, ValuesNoRealNetworkCouldHaveAreRefusedMemberByMember) {
  struct Case {
    const char* member;
    const char* value;  // as written in the file
    const char* bound;  // what the error line must say
  };
  // The cases cover values far outside a range, values just past its edge (120.5 over 120,
  // 4294967296 over 4294967295), values of the wrong kind such as a quoted number or an array, and
  // a misspelled name, which is refused and not skipped silently.
  const Case cases[] = {
      {"interstitialSeconds", "1e30", "from 0 to 120 seconds"},
      {"rewardedSeconds", "1e300", "from 0 to 120 seconds"},  // finite as a double, infinite as a float
      {"interstitialSeconds", "-5", "from 0 to 120 seconds"},
      {"autoCloseSeconds", "-5", "from 0 to 120 seconds"},
      {"autoCloseSeconds", "1e9", "from 0 to 120 seconds"},
      {"autoCloseSeconds", "120.5", "from 0 to 120 seconds"},
      {"interstitialLoadSeconds", "-0.01", "from 0 to 120 seconds"},
      {"rewardReportDelaySeconds", "86400", "from 0 to 120 seconds"},
      {"rewardedRetrySeconds", "\"5\"", "from 0 to 120 seconds"},
      {"fillRate", "1.5", "from 0 to 1"},
      {"showFailureRate", "-0.1", "from 0 to 1"},
      {"fillRate", "[0.5]", "from 0 to 1"},
      {"randomSeed", "-4", "from 0 to 4294967295"},
      {"randomSeed", "4294967296", "from 0 to 4294967295"},
      {"rewardAmount", "2.5", "from 0 to 1000000"},
      {"rewardName", "3", "expected text"},
      {"fillRat", "1", "unknown setting"},
  };
  // A bot run's base: its auto-close is what a refused auto-close falls back to.
  AdNetworkSettings base;
  base.autoCloseSeconds = 0.5f;
  // What each read must return: the base with just the placement changed, whichever member was
  // refused.
  AdNetworkSettings expected = base;
  expected.rewardedPlacement = "Bonus";
  for (const Case& c : cases) {
    // The value goes in as raw JSON, so a text value brings its own quotes. The case fillRate 1.5
    // gives {"fillRate": 1.5, "rewardedPlacement": "Bonus"}.
    std::string text =
        std::string("{\"") + c.member + "\": " + c.value + ", \"rewardedPlacement\": \"Bonus\"}";
    SCOPED_TRACE(text);
    std::vector<std::string> errors;
    AdNetworkSettings read = AdNetworkSettings::ReadText(text, FILE_NAME, base, errors);
    // Has to be an ASSERT: the next lines read errors[0], which does not exist when nothing was
    // refused.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(Contains(errors[0], FILE_NAME) && Contains(errors[0], c.member) &&
                Contains(errors[0], c.bound))
        << errors[0];
    EXPECT_EQ(Describe(read), Describe(expected)) << "the refused member keeps its value, the rest is read";
  }
}

// The ranges include both ends: 0 and 120 seconds, 0 and 1 for the rates, the largest 32-bit
// unsigned seed and an amount of 1000000.
TEST(AdNetworkSettings, TheBoundsThemselvesAreAccepted) {
  std::vector<std::string> errors;
  AdNetworkSettings read = AdNetworkSettings::ReadText(
      R"({"interstitialSeconds": 120, "rewardedSeconds": 0, "autoCloseSeconds": 0, "fillRate": 0,
          "showFailureRate": 1, "randomSeed": 4294967295, "rewardName": "Coins", "rewardAmount": 1000000})",
      FILE_NAME, AdNetworkSettings{}, errors);
  // The streamed part is evaluated on failure alone, so front() is not called on an empty list.
  EXPECT_TRUE(errors.empty()) << errors.front();
  EXPECT_FLOAT_EQ(read.interstitialSeconds, 120.0f);
  EXPECT_FLOAT_EQ(read.rewardedSeconds, 0.0f);
  EXPECT_FLOAT_EQ(read.autoCloseSeconds, 0.0f);
  EXPECT_FLOAT_EQ(read.fillRate, 0.0f);
  EXPECT_FLOAT_EQ(read.showFailureRate, 1.0f);
  EXPECT_EQ(read.randomSeed, 4294967295u);
  EXPECT_EQ(read.rewardName, "Coins");
  EXPECT_EQ(read.rewardAmount, 1000000);

  // A hundred brackets are far beyond the depth limit of 16, so a depth count that did not skip
  // over quoted text would refuse this file.
  std::string brackets(100, '[');
  read = AdNetworkSettings::ReadText(R"({"rewardName": ")" + brackets + R"("})", FILE_NAME, {}, errors);
  EXPECT_TRUE(errors.empty()) << "brackets inside text are not nesting";
  EXPECT_EQ(read.rewardName, brackets);
}

TEST(AdNetworkSettings, AFileTooLargeTooDeepOrNotAnObjectIsRefusedWhole) {
  // Valid JSON apart from its size: the text around the padding adds 17 bytes, which puts the
  // whole that far over MAX_FILE_BYTES.
  const std::string padded =
      R"({"fillRate": 0.5)" + std::string(AdNetworkSettings::MAX_FILE_BYTES, ' ') + "}";
  struct Case {
    const char* name;
    std::string text;
    const char* reason;
  };
  // Several texts hold a readable fillRate before the part that fails, and a whole refusal must
  // not let it through. Note 1e400 here against 1e300 in the member test: 1e300 still fits a
  // double and costs one member, while 1e400 cannot be parsed as a number and costs the file.
  const Case cases[] = {
      {"over the size bound", padded, "65536"},
      {"deeply nested",
       R"({"fillRate": 0.5, "x": )" + std::string(30000, '[') + std::string(30000, ']') + "}",
       "deeper than 16"},
      {"a number beyond any double", R"({"fillRate": 0.5, "interstitialSeconds": 1e400})", "number overflow"},
      {"cut short", R"({"fillRate": 0.5, )", "not valid JSON"},
      {"empty", "", "not valid JSON"},
      {"an array", "[0.5]", "expected a JSON object"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> errors;
    AdNetworkSettings read = AdNetworkSettings::ReadText(c.text, FILE_NAME, AdNetworkSettings{}, errors);
    // One line for the whole file. The deeply nested text also has the unknown member x, yet the
    // depth is the single thing reported.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(Contains(errors[0], FILE_NAME) && Contains(errors[0], c.reason)) << errors[0];
    EXPECT_EQ(Describe(read), Describe(AdNetworkSettings{})) << "every member keeps its default";
  }
}

TEST(AdNetworkSettings, StrictReadNamesTheFirstRefusedMember) {
  // FromJson has no error list and no base: it returns the settings or throws. The whole number 1
  // is accepted for a member counted in seconds.
  AdNetworkSettings s = AdNetworkSettings::FromJson({{"fillRate", 0.5}, {"autoCloseSeconds", 1}});
  EXPECT_FLOAT_EQ(s.fillRate, 0.5f);
  EXPECT_FLOAT_EQ(s.autoCloseSeconds, 1.0f);
  try {
    AdNetworkSettings::FromJson({{"fillRate", 0.5}, {"rewardedSeconds", -1}});
    // Reached when nothing was thrown. An exception of another type is not caught below and fails
    // the test as well.
    ADD_FAILURE() << "a negative length is read";
  } catch (const std::invalid_argument& e) {
    EXPECT_TRUE(Contains(e.what(), "rewardedSeconds")) << e.what();
  }
}

}  // namespace
