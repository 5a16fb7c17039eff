/*
 * Checks an insertion-ordered dictionary from three sides: its direct operations, its JSON form
 * through Codec, and the pair of key and value arrays it exchanges in the serialization callbacks.
 * Wallet, with text keys and plain doubles, covers the simple case, while Quests adds integer keys
 * and a described record as the value. JSON reading merges into what the dictionary holds, whereas
 * loading from the arrays replaces it. Each test builds its own dictionaries, so no state passes
 * between them.
 */
#include "persistence/LibraryNames.h"
#include "persistence/SerializableDictionary.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/json/Format.h"
#include "engine/json/Members.h"

namespace {

using engine::json::Codec;
using engine::json::Dump;
using engine::json::Parse;
using engine::json::ReadError;
using VarnelCommon::Common::Types::SerializableDictionary;
using VarnelCommon::Common::Types::SerializableDictionaryStorage;

using Wallet = SerializableDictionary<std::string, double>;

// Shaped like the quest module's per-task record.
struct QuestData {
  std::int32_t Progress = 0;
  bool GettingReward = false;
  // The type name given here becomes the record's "$type", and the members are written in the
  // order they are added. Swapping the two Add calls would change the expected text below.
  static void Describe(engine::json::Members<QuestData>& m) {
    m.Type("VarnelCommon.Quest.Scripts.Data.QuestData", VarnelCommon::SaveSystem::names::SHARED_LIBRARY);
    m.Add("Progress", &QuestData::Progress);
    m.Add("GettingReward", &QuestData::GettingReward);
  }
};

using Quests = SerializableDictionary<std::int32_t, QuestData>;

// Traces one sequence: coins, keys, gems; coins overwritten keeps first place; keys removed and
// set again goes last, giving coins, gems, keys with 6, 1, 3. A second Remove of the same key
// reports false rather than throwing.
TEST(SerializableDictionary, KeepsInsertionOrderThroughOverwriteAndRemove) {
  Wallet wallet;
  wallet.Set("coins", 5.0);
  wallet.Set("keys", 2.0);
  wallet.Set("gems", 1.0);
  wallet.Set("coins", 6.0);  // overwritten in place
  EXPECT_TRUE(wallet.Remove("keys"));
  EXPECT_FALSE(wallet.Remove("keys"));
  wallet.Set("keys", 3.0);  // back at the end
  EXPECT_EQ(wallet.Keys(), (std::vector<std::string>{"coins", "gems", "keys"}));
  EXPECT_EQ(wallet.Values(), (std::vector<double>{6.0, 1.0, 3.0}));
  // Set overwrites an existing key, but Add refuses one by throwing.
  EXPECT_THROW(wallet.Add("gems", 4.0), std::invalid_argument);
  EXPECT_THROW(wallet.Get("Coins"), std::out_of_range);  // keys are case-sensitive

  // A dictionary built from another's entries is independent: setting coins to 0 in the copy
  // leaves 6 in the source.
  Wallet copy(wallet.Entries());
  copy.Set("coins", 0.0);
  EXPECT_EQ(wallet.Get("coins"), 6.0);
  // CopyFrom replaces the contents rather than merging, so only x remains.
  wallet.CopyFrom(Wallet{{"x", 1.0}}.Entries());
  EXPECT_EQ(wallet.Keys(), (std::vector<std::string>{"x"}));
}

TEST(SerializableDictionary, WrittenAsTypeThenEntriesInOrder) {
  Wallet wallet{{"coins", 5.0}, {"keys", 2.0}};
  EXPECT_EQ(Dump(Codec<Wallet>::Write(wallet)),
            "{\n"
            "  \"$type\": \"VarnelCommon.Common.Types.SerializableDictionary`2[[Basic.Text, Basic],"
            "[Basic.Float64, Basic]], VarnelCommon\",\n"
            "  \"coins\": 5.0,\n"
            "  \"keys\": 2.0\n"
            "}");

  // Integer keys become quoted member names and stay in insertion order, so 7 comes before -1. The
  // empty braces give the second record its defaults, 0 and false.
  Quests quests{{7, {2, true}}, {-1, {}}};
  EXPECT_EQ(Dump(Codec<Quests>::Write(quests)),
            "{\n"
            "  \"$type\": \"VarnelCommon.Common.Types.SerializableDictionary`2[[Basic.Int32, Basic],"
            "[VarnelCommon.Quest.Scripts.Data.QuestData, VarnelCommon]], VarnelCommon\",\n"
            "  \"7\": {\n"
            "    \"$type\": \"VarnelCommon.Quest.Scripts.Data.QuestData, VarnelCommon\",\n"
            "    \"Progress\": 2,\n"
            "    \"GettingReward\": true\n"
            "  },\n"
            "  \"-1\": {\n"
            "    \"$type\": \"VarnelCommon.Quest.Scripts.Data.QuestData, VarnelCommon\",\n"
            "    \"Progress\": 0,\n"
            "    \"GettingReward\": false\n"
            "  }\n"
            "}");
}

TEST(SerializableDictionary, ReadingMergesIntoTheHeldEntries) {
  Wallet wallet{{"coins", 0.0}, {"keys", 1.0}};
  // Coins is overwritten, keys is absent from the text and survives, and gems is added. The
  // integer literal 3 is accepted for a double value.
  Codec<Wallet>::Read(Parse(R"({"coins": 12.5, "gems": 3})"), wallet, nullptr);
  EXPECT_EQ(wallet.Get("coins"), 12.5);
  EXPECT_EQ(wallet.Get("keys"), 1.0);
  EXPECT_EQ(wallet.Get("gems"), 3.0);

  Quests quests;
  // Written text carries a "$type" member ahead of the entries. Reading must not take it for an
  // entry, as it is no 32-bit integer key and would raise the error tested below.
  Codec<Quests>::Read(Parse(Dump(Codec<Quests>::Write(Quests{{7, {2, true}}}))), quests, nullptr);
  EXPECT_EQ(quests.Get(7).Progress, 2);
  EXPECT_TRUE(quests.Get(7).GettingReward);
}

TEST(SerializableDictionary, ReadErrorsNameTheEntry) {
  struct Case {
    const char* text;
    const char* message;
  };
  // Each message starts with the path to the fault: the key alone for a bad key or type, key and
  // member joined by a dot for a bad field, and no path when the root itself is wrong. 99999999999
  // is all digits but exceeds the 32-bit maximum of 2147483647.
  const Case cases[] = {
      {R"({"x7": {}})", "x7: not a 32-bit integer key"},
      {R"({"99999999999": {}})", "99999999999: not a 32-bit integer key"},
      {R"({"7": {"$type": "VarnelCommon.Quest.Scripts.Data.AchievementData, VarnelCommon"}})",
       "7: \"$type\" VarnelCommon.Quest.Scripts.Data.AchievementData, VarnelCommon is not compatible with "
       "VarnelCommon.Quest.Scripts.Data.QuestData, VarnelCommon"},
      {R"({"7": {"Progress": true}})", "7.Progress: expected an integer, found a boolean"},
      {R"([])", "expected a dictionary object, found an array"},
  };
  for (const Case& c : cases) {
    Quests quests;
    try {
      Codec<Quests>::Read(Parse(c.text), quests, nullptr);
      // Reached only if Read accepted the text; without it a missing error would pass unnoticed.
      ADD_FAILURE() << "no error for " << c.text;
    } catch (const ReadError& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
}

TEST(SerializableDictionary, EngineArraysFollowTheCallbacks) {
  Wallet wallet{{"b", 2.0}, {"a", 1.0}};
  // Fills both arrays from the entries, matched by index and in insertion order: b with 2, a with
  // 1.
  wallet.OnBeforeSerialize();
  EXPECT_EQ(*wallet.SerializedKeys(), (std::vector<std::string>{"b", "a"}));
  EXPECT_EQ(*wallet.SerializedValues(), (std::vector<double>{2.0, 1.0}));

  // Arrays of different lengths change nothing and stay.
  wallet.SerializedKeys() = std::vector<std::string>{"x", "y", "z"};
  // Three keys against two values cannot be paired, so the load below must leave the entries as
  // they were.
  wallet.SerializedValues() = std::vector<double>{7.0, 8.0};
  wallet.OnAfterDeserialize();
  EXPECT_EQ(wallet.Keys(), (std::vector<std::string>{"b", "a"}));
  EXPECT_TRUE(wallet.SerializedKeys() && wallet.SerializedValues());

  // A repeated key keeps its last value; both arrays are dropped.
  wallet.SerializedKeys() = std::vector<std::string>{"a", "a"};
  // The pairs are a=1 then a=2, so a ends at 2. The earlier b disappears, which shows that a
  // successful load replaces the old entries.
  wallet.SerializedValues() = std::vector<double>{1.0, 2.0};
  wallet.OnAfterDeserialize();
  EXPECT_EQ(wallet.Keys(), (std::vector<std::string>{"a"}));
  EXPECT_EQ(wallet.Get("a"), 2.0);
  EXPECT_FALSE(wallet.SerializedKeys() || wallet.SerializedValues());

  // Nothing happens while an array is missing.
  wallet.OnAfterDeserialize();
  // The previous load dropped both arrays, so this second call must not clear the entries.
  EXPECT_EQ(wallet.Get("a"), 2.0);
}

// Passed as the third template argument, this makes the value array hold wrappers with a data
// member instead of bare ints.
struct BoxedInt : SerializableDictionaryStorage<int> {};

TEST(SerializableDictionary, StorageFormWrapsEachValue) {
  SerializableDictionary<std::string, int, BoxedInt> boxed{{"a", 1}, {"b", 2}};
  boxed.OnBeforeSerialize();
  ASSERT_EQ(boxed.SerializedValues()->size(), 2u);
  EXPECT_EQ((*boxed.SerializedValues())[1].data, 2);
  (*boxed.SerializedValues())[0].data = 5;
  // The 5 written into the first wrapper must come back as the value of a, while b keeps its 2, so
  // values are unwrapped on load.
  boxed.OnAfterDeserialize();
  EXPECT_EQ(boxed.Get("a"), 5);
  EXPECT_EQ(boxed.Get("b"), 2);
}

}  // namespace
