// The remote-settings stand-in's reading of a server answer: deep or oversized answers are
// refused before they are parsed, and typed reads never hand out a value the type cannot hold.
#include "integration/sdk/RemoteSettingsStore.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/json/Format.h"

namespace {

using Integration::Sdk::RemoteSettingsStore;

std::string Nested(std::size_t depth) {
  return R"({"level_step": )" + std::string(depth, '[') + std::string(depth, ']') +
         R"(, "ad_inter_timeout": 5})";
}

// Such an answer used to overflow the stack when the store copied its held values at a fetch.
TEST(RemoteSettingsStore, AnswersTooDeepOrTooLongAreRefusedBeforeParsing) {
  struct Case {
    std::string text;
    std::string reason;
  };
  const std::string longText =
      R"({"name": ")" + std::string(RemoteSettingsStore::MAX_TEXT_SIZE, 'x') + R"("})";
  const Case cases[] = {
      {Nested(100000), "remote settings refused: nested deeper than the limit of 64 levels"},
      {Nested(engine::json::MAX_DEPTH), "remote settings refused: nested deeper than the limit of 64 levels"},
      {longText, "remote settings refused: " + std::to_string(longText.size()) +
                     " bytes, over the limit of 1048576 bytes"},
  };
  for (const Case& c : cases) {
    RemoteSettingsStore store;
    ASSERT_TRUE(store.SetServerValuesFromText(R"({"ad_inter_timeout": 9})", nullptr));
    std::string error;
    EXPECT_FALSE(store.SetServerValuesFromText(c.text, &error));
    EXPECT_EQ(error, c.reason);
    // The previous answer stays.
    EXPECT_TRUE(store.Fetch());
    EXPECT_EQ(store.GetInt("ad_inter_timeout"), 9);
  }

  // Just within the limit: read as usual.
  RemoteSettingsStore store;
  ASSERT_TRUE(store.SetServerValuesFromText(Nested(engine::json::MAX_DEPTH - 1), nullptr));
  EXPECT_TRUE(store.Fetch());
  EXPECT_EQ(store.GetInt("ad_inter_timeout"), 5);
}

TEST(RemoteSettingsStore, TypedReadsRefuseValuesTheTypeCannotHold) {
  RemoteSettingsStore store;
  ASSERT_TRUE(store.SetServerValuesFromText(
      R"({"huge": 1e300, "tiny": -1e300, "float": 0.25, "big_int": 3000000000, "int": -7, "whole": 2})",
      nullptr));
  store.Fetch();
  EXPECT_EQ(store.GetFloat("huge"), std::nullopt);
  EXPECT_EQ(store.GetFloat("tiny"), std::nullopt);
  EXPECT_EQ(store.GetFloat("float"), 0.25f);
  EXPECT_EQ(store.GetFloat("whole"), 2.0f);
  EXPECT_EQ(store.GetInt("big_int"), std::nullopt);
  EXPECT_EQ(store.GetInt("int"), -7);
  EXPECT_EQ(store.GetInt("float"), std::nullopt);
}

}  // namespace
