// The preferences store keeps its values across runs in one file, and survives every broken or
// hostile file with an error line and its defaults, never losing the file or touching others.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/NativeDataFolder.h"
#include "engine/platform/PreferencesStore.h"
#include "tests/support/ErrorLines.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

using test_support::ErrorsWith;

TEST(PreferencesStore, ValuesSurviveARestartAndKeysKeepOneKind) {
  test_support::TempFolder temp("prefs");
  NativeDataFolder folder(temp.root().string());
  {
    // The block ends this store before the next one is made, so the second can know the values
    // only from the file.
    PreferencesStore store(folder);
    EXPECT_FALSE(store.HasKey("volume"));
    EXPECT_EQ(store.GetInt("isVibrationEnabledKey", 1), 1);
    EXPECT_TRUE(store.SetInt("isVibrationEnabledKey", 0));
    EXPECT_TRUE(store.SetInt("lowest", std::numeric_limits<std::int32_t>::min()));
    // 0.1 has no exact binary form, and the later comparison is exact, so the file must carry
    // enough digits to give back the same float.
    EXPECT_TRUE(store.SetFloat("volume", 0.1f));
    // The quotes need escaping in JSON, and the last two bytes are one UTF-8 letter that must come
    // back unchanged.
    EXPECT_TRUE(store.SetString("name", "Hatter \"Ann\" \xC3\xA9"));
    EXPECT_TRUE(store.SetInt("kind", 5));
    // Setting a key as another kind replaces it: the int 5 is gone and only the text remains.
    EXPECT_TRUE(store.SetString("kind", "text now"));
    EXPECT_TRUE(store.SetInt("gone", 3));
    EXPECT_TRUE(store.DeleteKey("gone"));
  }
  PreferencesStore again(folder);  // the next run
  EXPECT_EQ(again.GetInt("isVibrationEnabledKey", 1), 0);
  EXPECT_EQ(again.GetInt("lowest"), std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(again.GetFloat("volume"), 0.1f);
  EXPECT_EQ(again.GetString("name"), "Hatter \"Ann\" \xC3\xA9");
  EXPECT_EQ(again.GetInt("kind", -1), -1);  // an int asked of a text key is the default
  EXPECT_EQ(again.GetString("kind"), "text now");
  EXPECT_FALSE(again.HasKey("gone"));
  EXPECT_FALSE(temp.Read("Preferences.json").empty());
}

TEST(PreferencesStore, RefusedChangesLeaveTheOldValue) {
  test_support::TempFolder temp("prefs");
  NativeDataFolder folder(temp.root().string());
  PreferencesStore store(folder);
  ASSERT_TRUE(store.SetFloat("volume", 0.5f));
  ASSERT_TRUE(store.SetString("note", "short"));
  LogCapture log;
  // JSON has no way to write infinity or NaN, so both are refused before they can replace 0.5.
  EXPECT_FALSE(store.SetFloat("volume", std::numeric_limits<float>::infinity()));
  EXPECT_FALSE(store.SetFloat("volume", std::nanf("")));
  // The text alone is as long as the whole file may be, so with the JSON around it the file would
  // exceed the limit.
  EXPECT_FALSE(store.SetString("note", std::string(PreferencesStore::MAX_FILE_SIZE, 'x')));
  EXPECT_EQ(ErrorsWith(log, "volume").size(), 2u);
  EXPECT_EQ(ErrorsWith(log, "over the limit").size(), 1u);
  EXPECT_EQ(store.GetFloat("volume"), 0.5f);
  EXPECT_EQ(store.GetString("note"), "short");
  // A second store on the same folder shows that the file, and not just the first store's memory,
  // still has the old text.
  PreferencesStore again(folder);
  EXPECT_EQ(again.GetString("note"), "short");
}

struct BrokenFileCase {
  // Becomes the last part of the test's name, so it must be unique and made of letters and digits.
  const char* name;
  std::string text;
  const char* why;  // part of the error line
};

class PreferencesStoreBrokenFile : public ::testing::TestWithParam<BrokenFileCase> {};

TEST_P(PreferencesStoreBrokenFile, IsSetAsideAndTheStoreStartsEmpty) {
  test_support::TempFolder temp("prefs");
  // A neighbour that the store has no business with; it is compared at the end.
  temp.Write("Saves/UserData.sav", "{\"Level\": 4}");
  temp.Write("Preferences.json", GetParam().text);
  NativeDataFolder folder(temp.root().string());
  LogCapture log;
  PreferencesStore store(folder);
  // One line names the file and one holds the reason, so a broken file isn't reported twice.
  ASSERT_EQ(ErrorsWith(log, "Preferences.json").size(), 1u) << ::testing::PrintToString(log.Errors());
  EXPECT_EQ(ErrorsWith(log, GetParam().why).size(), 1u) << ::testing::PrintToString(log.Errors());
  EXPECT_EQ(store.GetInt("isVibrationEnabledKey", 1), 1);
  // The broken text is kept whole under a new name, which frees the old name for a fresh file.
  EXPECT_EQ(temp.Read("Preferences.json.unreadable-1"), GetParam().text);
  // The next change writes a fresh file; nothing else in the folder changed.
  EXPECT_TRUE(store.SetInt("isVibrationEnabledKey", 0));
  // A temporary store reads the file anew, so the 0 comes from disk.
  EXPECT_EQ(PreferencesStore(folder).GetInt("isVibrationEnabledKey", 1), 0);
  EXPECT_EQ(temp.Read("Preferences.json.unreadable-1"), GetParam().text);
  EXPECT_EQ(temp.Read("Saves/UserData.sav"), "{\"Level\": 4}");
}

// Each row fails at a different stage: the nested brackets are balanced, so their depth is refused
// and not their syntax, and TooLarge is well-formed JSON whose value alone takes 71680 characters.
INSTANTIATE_TEST_SUITE_P(
    Files, PreferencesStoreBrokenFile,
    ::testing::Values(
        BrokenFileCase{"NotJson", "{\"int\": {\"a\": 1", "not valid JSON"},
        BrokenFileCase{"Empty", "", "not valid JSON"},
        BrokenFileCase{"AnArray", "[1, 2]", "expected an object"},
        BrokenFileCase{"SectionNotAnObject", "{\"int\": [1]}", "\"int\""},
        BrokenFileCase{"NestedTooDeep", std::string(1000, '[') + std::string(1000, ']'), "deep"},
        BrokenFileCase{"TooLarge", "{\"string\": {\"a\": \"" + std::string(70 * 1024, 'x') + "\"}}",
                       "over the limit"}),
    [](const ::testing::TestParamInfo<BrokenFileCase>& param) { return std::string(param.param.name); });

TEST(PreferencesStore, BadValuesAreDroppedOneByOne) {
  test_support::TempFolder temp("prefs");
  // big and small lie one beyond either end of a 32-bit int, 2147483647 and -2147483648, and 1e300
  // is far above the largest float, about 3.4e38. The whole number 2 is still accepted as a float.
  temp.Write("Preferences.json",
             R"({"int": {"good": 7, "big": 2147483648, "small": -2147483649, "text": "1", "real": 1.5},
                 "float": {"f": 2, "huge": 1e300, "bool": true},
                 "string": {"s": "ok", "n": 3},
                 "other": 1})");
  NativeDataFolder folder(temp.root().string());
  LogCapture log;
  PreferencesStore store(folder);
  EXPECT_EQ(store.GetInt("good"), 7);
  EXPECT_EQ(store.GetFloat("f"), 2.0f);
  EXPECT_EQ(store.GetString("s"), "ok");
  for (const char* key : {"big", "small", "text", "real", "huge", "bool", "n"}) {
    EXPECT_FALSE(store.HasKey(key)) << key;
    // The dot and the colon pin the whole key; a bare "n" would match nearly any line.
    EXPECT_EQ(ErrorsWith(log, std::string(".") + key + ":").size(), 1u) << key;
  }
  EXPECT_EQ(temp.Read("Preferences.json.unreadable-1"), "");  // read, not set aside
}

TEST(PreferencesStore, AnUnreadableFileIsLeftAloneForTheRun) {
  test_support::TempFolder temp("prefs");
  std::filesystem::create_directories(temp.Path("Preferences.json"));  // not a file: cannot be read
  NativeDataFolder folder(temp.root().string());
  LogCapture log;
  PreferencesStore store(folder);
  EXPECT_EQ(ErrorsWith(log, "left as it is").size(), 1u);
  // False says that the change was not saved. Unlike a refused value, which leaves the old one in
  // place, this one still counts in memory.
  EXPECT_FALSE(store.SetInt("isVibrationEnabledKey", 0));
  EXPECT_EQ(store.GetInt("isVibrationEnabledKey", 1), 0);  // still changed for this run
  EXPECT_TRUE(std::filesystem::is_directory(temp.Path("Preferences.json")));
}

}  // namespace
}  // namespace engine
