/*
 * Checks how DataContainer moves records between memory and one file each under "Saves".
 * Registering a record loads its file or, when there is none, writes one with defaults; Save then
 * writes the records in the order of their registration. The tests look at the result from three
 * sides: the files themselves, the captured error lines, and the "save" lines of the trace, which
 * give the order of the writes. A folder wrapper refuses chosen reads and writes, to tell apart
 * content that cannot be used, a file that cannot be opened, and a write that fails.
 */
#include "persistence/DataContainer.h"
#include "persistence/LibraryNames.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "game/creation/PlayerData.h"
#include "persistence/UserData.h"
#include "persistence/UserInventory.h"
#include "tests/persistence/TestFolder.h"
#include "tests/support/TraceReader.h"

namespace {

using Game::Data::PlayerData;
using VarnelCommon::SaveSystem::DataContainer;
using VarnelCommon::UserProfile::UserData;
using VarnelCommon::UserProfile::UserInventory;

// Stands in for the analytics module's record, to pin the order of several records.
struct AnalyticsData : VarnelCommon::SaveSystem::SaveableBase {
  // The record's single member; Describe below has to name it for it to reach the file.
  std::int64_t installTime = 0;
  static void Describe(engine::json::Members<AnalyticsData>& m) {
    m.Type("Test.AnalyticsData", VarnelCommon::SaveSystem::names::GAME_LIBRARY);
    m.Add("installTime", &AnalyticsData::installTime);
  }
  SAVEABLE_RECORD(AnalyticsData)
};

// The native folder, with writes of chosen files failing as on a full disk.
class FailingFolder : public engine::DataFolder {
 public:
  // Keeps a reference to the wrapped folder, which must outlive this object.
  explicit FailingFolder(engine::DataFolder& inner) : inner_(inner) {}
  // Paths as the container passes them, such as "Saves/PlayerData.sav". Tests change both sets
  // while a container is in use, and the next call goes by the new contents.
  std::set<std::string> failing;
  std::set<std::string> unreadable;  // there, but opening them is refused
  // Mutable because Read is const. Refused reads count too, so 0 means that no file was opened for
  // reading at all.
  mutable int reads = 0;

  std::string Root() const override { return inner_.Root(); }
  bool Exists(const std::string& path) const override { return inner_.Exists(path); }
  bool CreateFolder(const std::string& path, std::string* error) override {
    return inner_.CreateFolder(path, error);
  }
  // A refused file still shows up in Exists and FileSize, which go straight to the wrapped folder.
  // The container thus sees a file that is there but cannot be opened, not a missing one.
  engine::ReadResult Read(const std::string& path) const override {
    ++reads;
    if (unreadable.count(path) == 0) return inner_.Read(path);
    return {engine::ReadResult::Kind::CannotRead, "", "cannot read '" + path + "': Permission denied"};
  }
  std::optional<std::uint64_t> FileSize(const std::string& path, std::string* error) const override {
    return inner_.FileSize(path, error);
  }
  // A refused write does not reach the wrapped folder, so the earlier file keeps its content, as a
  // failed atomic write must leave it.
  bool WriteTextAtomic(const std::string& path, const std::string& text, std::string* error) override {
    if (failing.count(path) == 0) return inner_.WriteTextAtomic(path, text, error);
    *error = "cannot write '" + path + "': No space left on device";
    return false;
  }
  // Not affected by the two sets: renaming a listed path still works.
  bool Rename(const std::string& from, const std::string& to, std::string* error) override {
    return inner_.Rename(from, to, error);
  }
  std::vector<std::string> List(const std::string& folder) const override { return inner_.List(folder); }

 private:
  engine::DataFolder& inner_;
};

class DataContainerTest : public ::testing::Test {
 protected:
  // The tests provoke error lines on purpose; the echo setting is shared by the whole process, so
  // TearDown turns it back on.
  void SetUp() override { engine::Log::SetEchoToStderr(false); }
  // Closing here covers a test that failed before it read its trace, so the next test does not
  // write into it. Tests that opened no trace pass through here as well.
  void TearDown() override {
    engine::Trace::Close();
    engine::Log::SetEchoToStderr(true);
  }

  // Files named by the "save" lines of the trace so far.
  std::vector<std::string> TracedSaves() {
    // The trace is closed first so that its lines are in the file before it is read. Saves made
    // after this call are not traced until StartTrace is called again.
    engine::Trace::Close();
    std::vector<std::string> files;
    for (const auto& line : test_support::LinesOfKind(test_support::ReadTrace(tracePath), "save"))
      files.push_back(line["file"]);
    return files;
  }
  // Call it just before the saves to be observed, since earlier writes are not in the trace. The
  // trace lies beside "Saves", not in it, so listings of that folder do not show it. The ASSERT
  // ends this helper alone, not the calling test.
  void StartTrace() {
    tracePath = saves.Path("trace.jsonl").string();
    std::string error;
    ASSERT_TRUE(engine::Trace::Open(tracePath, &error)) << error;
  }

  // A folder for each test, so files of one test are not seen by another.
  persistence_test::TestFolder saves;
  std::string tracePath;
};

TEST_F(DataContainerTest, FirstRunCreatesTheFolderAndADefaultedFilePerRecord) {
  StartTrace();
  DataContainer container(saves.Folder());
  // Constructing the container touches nothing on disk; the folder appears with the first
  // registration.
  ASSERT_FALSE(saves.Folder().Exists("Saves"));
  container.RegisterSaveable(std::make_unique<UserInventory>())
      .RegisterSaveable(std::make_unique<UserData>());
  EXPECT_EQ(container.GetData<UserData>().Name, "Player");

  UserData defaults;
  defaults.InitDefaultData();
  EXPECT_EQ(saves.Read("Saves/UserData.sav"), defaults.SerializeData());
  // The listing comes in name order, with UserData first, while the trace below keeps the order of
  // writing, with UserInventory first.
  EXPECT_EQ(saves.Folder().List("Saves"), (std::vector<std::string>{"UserData.sav", "UserInventory.sav"}));
  EXPECT_EQ(TracedSaves(), (std::vector<std::string>{"UserInventory.sav", "UserData.sav"}));
}

TEST_F(DataContainerTest, SaveWritesEveryRecordInRegistrationOrder) {
  DataContainer container(saves.Folder());
  container.RegisterSaveable(std::make_unique<UserInventory>())
      .RegisterSaveable(std::make_unique<UserData>())
      .RegisterSaveable(std::make_unique<AnalyticsData>())
      .RegisterSaveable(std::make_unique<PlayerData>());
  // Changes the record in memory; the file written at registration keeps the old value until Save.
  container.GetData<PlayerData>().MoneyCount = 42;
  // Started after the registrations, which write files of their own, so that the list holds the
  // writes of this Save alone.
  StartTrace();
  EXPECT_TRUE(container.Save());
  EXPECT_EQ(TracedSaves(), (std::vector<std::string>{"UserInventory.sav", "UserData.sav", "AnalyticsData.sav",
                                                     "PlayerData.sav"}));
  EXPECT_NE(saves.Read("Saves/PlayerData.sav").find("\"MoneyCount\": 42,"), std::string::npos);
}

TEST_F(DataContainerTest, RegistrationAndLookupFailuresNameTheType) {
  DataContainer container(saves.Folder());
  try {
    container.GetData<PlayerData>();
    ADD_FAILURE() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "not found Game.Data.PlayerData in container");
  }
  container.RegisterSaveable(std::make_unique<PlayerData>());
  // A value other than the default, so that the check at the end would notice if the refused
  // second registration had replaced or reset the record.
  container.GetData<PlayerData>().MoneyCount = 5;
  try {
    container.RegisterSaveable(std::make_unique<PlayerData>());
    ADD_FAILURE() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Game.Data.PlayerData already exist in container.");
  }
  EXPECT_EQ(container.GetData<PlayerData>().MoneyCount, 5);
}

TEST_F(DataContainerTest, LoadingFillsTheRecordByTheReadingRules) {
  struct Case {
    const char* file;
    std::int32_t money;
    std::int32_t level;
  };
  // In turn: an unknown member, here a nested object, is skipped; a missing member stays 0; and a
  // file without "$type" loads, with member names matched regardless of case.
  const Case cases[] = {
      {R"({"$type": "Game.Data.PlayerData, Milliner", "MoneyCount": 3, "Bonus": {"x": 1}, "Level": 2})", 3,
       2},
      {R"({"$type": "Game.Data.PlayerData, Milliner", "MoneyCount": 3})", 3, 0},
      {R"({"moneycount": 4, "LEVEL": 6})", 4, 6},
  };
  for (const Case& c : cases) {
    persistence_test::TestFolder folder;
    folder.Write("Saves/PlayerData.sav", c.file);
    DataContainer container(folder.Folder());
    container.RegisterSaveable(std::make_unique<PlayerData>());
    EXPECT_EQ(container.GetData<PlayerData>().MoneyCount, c.money) << c.file;
    EXPECT_EQ(container.GetData<PlayerData>().Level, c.level) << c.file;
    // Members the record does not have are gone after the next save.
    container.Save();
    // The file has to equal the record's own output, so "Bonus" is dropped and the names get their
    // proper case back.
    EXPECT_EQ(folder.Read("Saves/PlayerData.sav"), container.GetData<PlayerData>().SerializeData());
  }

  // Counts need not be whole numbers: 7.5 comes back exactly.
  saves.Write("Saves/UserInventory.sav", R"({"_inventoryItems": {"coins": 7.5}})");
  DataContainer container(saves.Folder());
  container.RegisterSaveable(std::make_unique<UserInventory>());
  EXPECT_EQ(container.GetData<UserInventory>().GetItemCount("coins"), 7.5);
}

TEST_F(DataContainerTest, UnreadableFileIsKeptAsideAndTheRecordStartsFromDefaults) {
  struct Case {
    std::string file;
    std::string reason;
  };
  // Brackets nested 100000 deep against a limit of 64, so the reader has to stop at the limit
  // instead of following them down.
  const std::string deep(100000, '[');
  // Valid JSON whose one problem is its length: the filler alone is as long as the limit of
  // 1048576 bytes, and the 29 characters around it push the file over.
  const std::string oversized =
      R"({"MoneyCount": 5, "Name": ")" + std::string(DataContainer::MAX_SAVE_FILE_SIZE, 'x') + R"("})";
  // The reason is a part of the expected error line. The cases range from text that is not JSON,
  // through a member of the wrong kind, to a dictionary whose declared type does not fit the
  // record.
  const Case cases[] = {
      {R"({"MoneyCount": )" + deep + std::string(deep.size(), ']') + R"(, "Level": 1})",
       "nested deeper than the limit of 64 levels"},
      {oversized,
       std::to_string(oversized.size()) + " bytes, over the limit of 1048576 bytes for a save file"},
      {"not json at all", "not valid JSON"},
      {"", "not valid JSON"},
      {R"({"MoneyCount": "lots"})", "MoneyCount: expected an integer, found text"},
      {R"({"_inventoryItems": {"$type": "VarnelCommon.Common.Types.SerializableDictionary`2[[Basic.Text, Basic],)"
       R"([Basic.Text, Basic]], VarnelCommon", "coins": "5"}})",
       "is not compatible with"},
  };
  for (const Case& c : cases) {
    // Shortened because some cases are very long, one of them over a megabyte.
    SCOPED_TRACE(c.file.substr(0, 80));
    persistence_test::TestFolder folder;
    // The case's text decides which record is registered and which file name is used.
    const bool inventory = c.file.find("_inventoryItems") != std::string::npos;
    const std::string file = inventory ? "Saves/UserInventory.sav" : "Saves/PlayerData.sav";
    folder.Write(file, c.file);
    // Takes the first number, so the file set aside now must get number 2 and leave this one
    // untouched.
    folder.Write(file + ".unreadable-1", "an earlier unreadable file");
    engine::LogCapture log;
    // Refuses nothing here; it just counts the reads.
    FailingFolder counting(folder.Folder());
    DataContainer container(counting);
    if (inventory) {
      container.RegisterSaveable(std::make_unique<UserInventory>());
      EXPECT_EQ(container.GetData<UserInventory>().InventoryItems().Count(), 0u);
      // Registration has already put a file with defaults in the old one's place, without waiting
      // for a Save.
      EXPECT_EQ(folder.Read(file), container.GetData<UserInventory>().SerializeData());
    } else {
      container.RegisterSaveable(std::make_unique<PlayerData>());
      EXPECT_EQ(container.GetData<PlayerData>().MoneyCount, 0);
      EXPECT_EQ(folder.Read(file), container.GetData<PlayerData>().SerializeData());
    }
    EXPECT_EQ(folder.Read(file + ".unreadable-1"), "an earlier unreadable file");
    // The rejected file is kept unchanged, character for character, so its content can still be
    // recovered.
    EXPECT_EQ(folder.Read(file + ".unreadable-2"), c.file);
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find(file), std::string::npos) << log.Errors()[0];
    EXPECT_NE(log.Errors()[0].find(c.reason), std::string::npos) << log.Errors()[0];
    // An oversized file is judged by its size alone, never read into memory.
    if (c.file == oversized) {
      EXPECT_EQ(counting.reads, 0);
    }
  }
}

TEST_F(DataContainerTest, OutOfRangeMembersStartFromTheirDefaultsWithAnErrorLineEach) {
  // 3000000000 is above 2147483647, the largest 32-bit signed value. Level has a lower limit as
  // well, 0, so -1 is refused although it would fit the type.
  saves.Write("Saves/PlayerData.sav", R"({"MoneyCount": 3000000000, "Level": -1})");
  // One bad member must not cost the good one beside it: Name is kept while Level falls back to 0.
  saves.Write("Saves/UserData.sav", R"({"Name": "Kept", "Level": -7})");
  engine::LogCapture log;
  DataContainer container(saves.Folder());
  container.RegisterSaveable(std::make_unique<PlayerData>()).RegisterSaveable(std::make_unique<UserData>());
  EXPECT_EQ(container.GetData<PlayerData>().MoneyCount, 0);
  EXPECT_EQ(container.GetData<PlayerData>().Level, 0);
  EXPECT_EQ(container.GetData<UserData>().Level, 0);
  EXPECT_EQ(container.GetData<UserData>().Name, "Kept");
  // One line per refused member, in the order of registration and then of the members in the file.
  EXPECT_EQ(log.Errors(),
            (std::vector<std::string>{
                "Saves/PlayerData.sav: MoneyCount: 3000000000 is out of range; that member starts "
                "from its default",
                "Saves/PlayerData.sav: Level: -1 is out of range (0 to 2147483647); that member "
                "starts from its default",
                "Saves/UserData.sav: Level: -7 is out of range (0 to 2147483647); that member starts "
                "from its default"}));
  // The rest of the file was good: nothing is set aside, and the next save writes what was kept.
  EXPECT_EQ(saves.Folder().List("Saves"), (std::vector<std::string>{"PlayerData.sav", "UserData.sav"}));
  EXPECT_TRUE(container.Save());
  EXPECT_EQ(saves.Read("Saves/PlayerData.sav"), container.GetData<PlayerData>().SerializeData());
}

// A file that is there but cannot be opened may be perfectly good (a permission, a passing
// I/O error): it stays as it is and is never written over in that run.
TEST_F(DataContainerTest, FileThatCannotBeOpenedIsLeftAloneForTheRun) {
  struct Case {
    const char* name;
    // Prepares the file on disk and, where needed, lists its path as refused. It runs before the
    // container exists, so the trouble is there at registration.
    std::function<void(persistence_test::TestFolder&, FailingFolder&)> makeUnreadable;
    const char* reason;
  };
  // The first case keeps a good file and refuses to open it. The second writes a file below the
  // save's path, which turns that path into a folder.
  const Case cases[] = {
      {"permission refused",
       [](persistence_test::TestFolder& f, FailingFolder& folder) {
         f.Write("Saves/PlayerData.sav", R"({"MoneyCount": 40, "Level": 3})");
         folder.unreadable = {"Saves/PlayerData.sav"};
       },
       "cannot read 'Saves/PlayerData.sav': Permission denied"},
      {"a folder in its place",
       [](persistence_test::TestFolder& f, FailingFolder&) { f.Write("Saves/PlayerData.sav/inside", "x"); },
       "'Saves/PlayerData.sav': not a regular file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    persistence_test::TestFolder f;
    FailingFolder folder(f.Folder());
    c.makeUnreadable(f, folder);
    // What is in the file's place, to compare after the run's saves.
    const auto contents = [&] {
      const auto path = f.Path("Saves/PlayerData.sav");
      return std::filesystem::is_directory(path) ? "folder holding " + f.Read("Saves/PlayerData.sav/inside")
                                                 : f.Read("Saves/PlayerData.sav");
    };
    const std::string before = contents();
    engine::LogCapture log;
    DataContainer container(folder);
    // UserData is registered along with it to show that one blocked file does not keep the other
    // from being saved.
    container.RegisterSaveable(std::make_unique<UserData>()).RegisterSaveable(std::make_unique<PlayerData>());
    EXPECT_EQ(container.GetData<PlayerData>().MoneyCount, 0);
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find(c.reason), std::string::npos) << log.Errors()[0];
    EXPECT_NE(log.Errors()[0].find("left as it is"), std::string::npos) << log.Errors()[0];

    container.GetData<PlayerData>().MoneyCount = 1;
    container.GetData<UserData>().Name = "Saved";
    log.Clear();
    // False because one record was left out; the other was still written, as the check for "Saved"
    // below confirms.
    EXPECT_FALSE(container.Save());
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("Saves/PlayerData.sav is not saved"), std::string::npos)
        << log.Errors()[0];
    EXPECT_EQ(contents(), before);
    EXPECT_NE(f.Read("Saves/UserData.sav").find("\"Saved\""), std::string::npos);
    EXPECT_FALSE(f.Folder().Exists("Saves/PlayerData.sav.unreadable-1")) << "nothing is set aside";
  }

  // Readable again, a later load takes the file and saving resumes.
  persistence_test::TestFolder f;
  FailingFolder folder(f.Folder());
  f.Write("Saves/PlayerData.sav", R"({"MoneyCount": 40})");
  folder.unreadable = {"Saves/PlayerData.sav"};
  DataContainer container(folder);
  container.RegisterSaveable(std::make_unique<PlayerData>());
  // Lifting the refusal is not enough by itself: the record still holds its defaults until LoadAll
  // reads the file again. Saving at that point would put 0 in the place of 40.
  folder.unreadable.clear();
  container.LoadAll();
  EXPECT_EQ(container.GetData<PlayerData>().MoneyCount, 40);
  EXPECT_TRUE(container.Save());
}

TEST_F(DataContainerTest, FailedWriteKeepsThePreviousFileAndSavesTheRest) {
  FailingFolder folder(saves.Folder());
  DataContainer container(folder);
  engine::LogCapture log;
  // A first file that cannot be written does not stop the registration.
  folder.failing = {"Saves/PlayerData.sav"};
  // The record is registered even though its first file could not be written, so it can be changed
  // and saved later.
  container.RegisterSaveable(std::make_unique<UserData>()).RegisterSaveable(std::make_unique<PlayerData>());
  EXPECT_EQ(log.Errors().size(), 1u);
  EXPECT_FALSE(saves.Folder().Exists("Saves/PlayerData.sav"));

  const std::string previous = saves.Read("Saves/UserData.sav");
  container.GetData<UserData>().Name = "Changed";
  container.GetData<PlayerData>().Level = 9;
  // Replaces the set: PlayerData can be written now and UserData cannot. UserData is saved first,
  // so the test shows that Save goes on after a failure.
  folder.failing = {"Saves/UserData.sav"};
  log.Clear();
  StartTrace();
  EXPECT_FALSE(container.Save());
  ASSERT_EQ(log.Errors().size(), 1u);
  EXPECT_NE(log.Errors()[0].find("Saves/UserData.sav"), std::string::npos);
  EXPECT_EQ(saves.Read("Saves/UserData.sav"), previous);
  EXPECT_NE(saves.Read("Saves/PlayerData.sav").find("\"Level\": 9"), std::string::npos);
  // A failed write leaves no "save" line, so the trace names just the file that was really
  // written.
  EXPECT_EQ(TracedSaves(), (std::vector<std::string>{"PlayerData.sav"}));
}

TEST_F(DataContainerTest, StrayTemporariesFromInterruptedSavesAreRemovedAtTheFirstRegistration) {
  saves.Write("Saves/PlayerData.sav", R"({"MoneyCount": 8})");
  saves.Write("Saves/PlayerData.sav.partial", R"({"MoneyCo)");
  // This record is not registered here, yet its leftover goes too: the cleaning covers the folder,
  // not just the files of the registered record.
  saves.Write("Saves/UserData.sav.partial", R"({"Na)");
  engine::LogCapture log;
  DataContainer container(saves.Folder());
  container.RegisterSaveable(std::make_unique<PlayerData>());
  // The value comes from the complete file; the cut-off temporary beside it is discarded, not
  // used.
  EXPECT_EQ(container.GetData<PlayerData>().MoneyCount, 8);
  EXPECT_FALSE(std::filesystem::exists(saves.Path("Saves/PlayerData.sav.partial")));
  EXPECT_FALSE(std::filesystem::exists(saves.Path("Saves/UserData.sav.partial")));
  EXPECT_TRUE(log.Errors().empty());
}

TEST_F(DataContainerTest, LoadAllReadsTheFilesIntoTheSameRecords) {
  DataContainer container(saves.Folder());
  container.RegisterSaveable(std::make_unique<PlayerData>());
  // Taken before the load on purpose, to show that the reference stays good afterwards.
  PlayerData& record = container.GetData<PlayerData>();
  // Changed in memory alone, and the file written next does not mention this member.
  record.MoneyCount = 99;
  saves.Write("Saves/PlayerData.sav", R"({"Level": 4})");
  container.LoadAll();
  // Loading fills the existing object instead of making a new one, so code that keeps a reference
  // to a record sees the loaded values.
  EXPECT_EQ(&container.GetData<PlayerData>(), &record);
  EXPECT_EQ(record.Level, 4);
  // PlayerData has no defaults routine: a member missing from the file keeps its value.
  EXPECT_EQ(record.MoneyCount, 99);
}

}  // namespace
