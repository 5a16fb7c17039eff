/*
 * Runs the data folder against real files in a temporary folder and checks both the returned
 * results and what is left on disk. Writes go through a ".partial" neighbour that must be gone
 * afterwards, whether the write succeeded or failed, and that listing skips. Paths are relative to
 * the folder's root, and one that climbs out of it or is absolute is refused with a reason.
 * Appending is checked twice, once natively and once through a wrapper that falls back on the base
 * class, and both must leave the same bytes.
 */
#include "engine/platform/NativeDataFolder.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

class NativeDataFolderTest : public ::testing::Test {
 protected:
  // Reads through the temporary folder instead of the class under test, so a fault in its reading
  // cannot hide one in its writing.
  std::string ReadRaw(const std::string& relative) { return temp.Read(relative); }

  test_support::TempFolder temp{"folder"};
  // Must stay below temp: members are initialised in the order of declaration, and this one asks
  // temp for its path.
  std::string root = temp.root().string();
};

TEST_F(NativeDataFolderTest, WritesReadsReplacesAndLists) {
  engine::NativeDataFolder folder(root + "/data");
  std::string error;
  EXPECT_FALSE(folder.Exists("Saves"));
  ASSERT_TRUE(folder.CreateFolder("Saves", &error)) << error;
  EXPECT_TRUE(folder.Exists("Saves"));

  ASSERT_TRUE(folder.WriteTextAtomic("Saves/B.sav", "old", &error)) << error;
  // The second write replaces the text instead of adding to it, and is longer than the first.
  ASSERT_TRUE(folder.WriteTextAtomic("Saves/B.sav", "new text", &error)) << error;
  ASSERT_TRUE(folder.WriteTextAtomic("Saves/A.sav", "", &error)) << error;
  EXPECT_EQ(folder.ReadText("Saves/B.sav", &error), "new text");
  // An empty file reads as an empty text, which is a result and not a failure.
  EXPECT_EQ(folder.ReadText("Saves/A.sav", &error), "");
  EXPECT_FALSE(fs::exists(fs::path(root) / "data/Saves/B.sav.partial"));

  // A temporary left by an interrupted write is not listed.
  std::ofstream(fs::path(root) / "data/Saves/C.sav.partial") << "half";
  EXPECT_EQ(folder.List("Saves"), (std::vector<std::string>{"A.sav", "B.sav"}));

  // The target already exists: the rename replaces A.sav, whose empty text becomes that of B.sav.
  ASSERT_TRUE(folder.Rename("Saves/B.sav", "Saves/A.sav", &error)) << error;
  EXPECT_FALSE(folder.Exists("Saves/B.sav"));
  EXPECT_EQ(folder.ReadText("Saves/A.sav", &error), "new text");
}

TEST_F(NativeDataFolderTest, FailuresComeWithAReason) {
  engine::NativeDataFolder folder(root);
  std::string error;
  EXPECT_FALSE(folder.ReadText("missing.sav", &error));
  EXPECT_NE(error.find("missing.sav"), std::string::npos) << error;
  error.clear();
  // A write does not create the folders above its file; the caller has to call CreateFolder first.
  EXPECT_FALSE(folder.WriteTextAtomic("no-such-folder/x.sav", "x", &error));
  EXPECT_NE(error.find("no-such-folder/x.sav"), std::string::npos) << error;
}

TEST_F(NativeDataFolderTest, PathsOutsideTheFolderAreRefused) {
  engine::NativeDataFolder folder(root + "/inner");
  std::string error;
  // The empty path stands for the data folder itself, so inner exists before the writes are tried.
  ASSERT_TRUE(folder.CreateFolder("", &error));
  // The second path enters Saves and then climbs two levels, so checking only how a path begins
  // would let it through. Both relative paths would end up as outside.sav in root, which is looked
  // for after the loop.
  for (const char* path : {"../outside.sav", "Saves/../../outside.sav", "/tmp/outside.sav"}) {
    error.clear();
    EXPECT_FALSE(folder.WriteTextAtomic(path, "x", &error)) << path;
    EXPECT_NE(error.find("not a path inside the data folder"), std::string::npos) << error;
  }
  EXPECT_FALSE(fs::exists(fs::path(root) / "outside.sav"));
}

// The write is cut off by a file-size limit, as a full disk would cut it off.
TEST_F(NativeDataFolderTest, FailedWriteLeavesTheOldFileIntact) {
  engine::NativeDataFolder folder(root);
  std::string error;
  ASSERT_TRUE(folder.WriteTextAtomic("P.sav", "previous content", &error));

  // The limit holds for a whole process and an ordinary user cannot raise a lowered hard limit
  // again, so it is set in a child and the parent stays free of it.
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // By default this signal ends the process; ignored, it lets the write call fail with an error
    // that the folder can report.
    std::signal(SIGXFSZ, SIG_IGN);
    // Both the soft and the hard limit are 100 bytes, so the 1000-byte text cannot be written
    // whole.
    rlimit limit{100, 100};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    std::string reason;
    bool written = folder.WriteTextAtomic("P.sav", std::string(1000, 'x'), &reason);
    // Leaves without running destructors or exit handlers, as the fixture and the test runner
    // belong to the parent. Status 0 means that the write returned false and gave the expected
    // reason.
    _exit(!written && reason.find("cannot write 'P.sav'") != std::string::npos ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // A child killed by a signal has no exit status to read, so that is ruled out first.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the write did not report its failure";
  EXPECT_EQ(ReadRaw("P.sav"), "previous content");
  EXPECT_FALSE(fs::exists(fs::path(root) / "P.sav.partial"));
}

// A folder that leaves appending to the contract's fallback (read, then rewrite whole).
class RewritingFolder : public engine::DataFolder {
 public:
  // Keeps a reference, so the inner folder must outlive this one. AppendText is not overridden,
  // which sends it to the base class and from there back through the forwarded calls.
  explicit RewritingFolder(engine::DataFolder& inner) : inner_(inner) {}
  std::string Root() const override { return inner_.Root(); }
  bool Exists(const std::string& path) const override { return inner_.Exists(path); }
  bool CreateFolder(const std::string& path, std::string* error) override {
    return inner_.CreateFolder(path, error);
  }
  engine::ReadResult Read(const std::string& path) const override { return inner_.Read(path); }
  std::optional<std::uint64_t> FileSize(const std::string& path, std::string* error) const override {
    return inner_.FileSize(path, error);
  }
  bool WriteTextAtomic(const std::string& path, const std::string& text, std::string* error) override {
    return inner_.WriteTextAtomic(path, text, error);
  }
  bool Rename(const std::string& from, const std::string& to, std::string* error) override {
    return inner_.Rename(from, to, error);
  }
  std::vector<std::string> List(const std::string& folder) const override { return inner_.List(folder); }

 private:
  engine::DataFolder& inner_;
};

TEST_F(NativeDataFolderTest, AppendCreatesTheFileThenAddsAtItsEnd) {
  engine::NativeDataFolder native(root);
  RewritingFolder rewriting(native);
  for (engine::DataFolder* folder : std::vector<engine::DataFolder*>{&native, &rewriting}) {
    SCOPED_TRACE(folder == &native ? "native" : "fallback");
    std::string error;
    // Each folder gets a file of its own, so that the first append of both finds none and has to
    // create it.
    const std::string name = folder == &native ? "Lines/native.jsonl" : "Lines/fallback.jsonl";
    ASSERT_TRUE(folder->CreateFolder("Lines", &error)) << error;
    ASSERT_TRUE(folder->AppendText(name, "{\"a\":1}\n", &error)) << error;
    // Appending nothing succeeds and leaves the file as it was.
    ASSERT_TRUE(folder->AppendText(name, "", &error)) << error;
    ASSERT_TRUE(folder->AppendText(name, "{\"b\":2}\n", &error)) << error;
    EXPECT_EQ(ReadRaw(name), "{\"a\":1}\n{\"b\":2}\n");

    error.clear();
    EXPECT_FALSE(folder->AppendText("no-such-folder/x.jsonl", "x", &error));
    EXPECT_NE(error.find("no-such-folder/x.jsonl"), std::string::npos) << error;
    error.clear();
    EXPECT_FALSE(folder->AppendText("../outside.jsonl", "x", &error));
    EXPECT_NE(error.find("not a path inside the data folder"), std::string::npos) << error;
  }
  // Here the data folder is root itself, so a path that climbed out would land in root's parent.
  EXPECT_FALSE(fs::exists(fs::path(root).parent_path() / "outside.jsonl"));
}

TEST_F(NativeDataFolderTest, SizeIsAskedWithoutReading) {
  engine::NativeDataFolder folder(root);
  std::string error;
  ASSERT_TRUE(folder.WriteTextAtomic("S.sav", std::string(1234, 'x'), &error)) << error;
  ASSERT_TRUE(folder.WriteTextAtomic("Empty.sav", "", &error)) << error;
  EXPECT_EQ(folder.FileSize("S.sav", &error), 1234u);
  EXPECT_EQ(folder.FileSize("Empty.sav", &error), 0u);
  ASSERT_TRUE(folder.CreateFolder("Folder.sav", &error));
  for (const char* path : {"missing.sav", "Folder.sav", "../outside.sav"}) {
    error.clear();
    // Asks whether there is a size at all; the 0 of an empty file is a size and would not count as
    // a failure.
    EXPECT_FALSE(folder.FileSize(path, &error)) << path;
    EXPECT_NE(error.find(path), std::string::npos) << error;
  }
}

// What is there but cannot be read is told apart from what is not there, and nothing in a
// file's place makes a read wait.
TEST_F(NativeDataFolderTest, ReadTellsMissingFromUnreadable) {
  engine::NativeDataFolder folder(root);
  std::string error;
  ASSERT_TRUE(folder.WriteTextAtomic("A.sav", "text", &error)) << error;
  ASSERT_TRUE(folder.CreateFolder("Folder.sav", &error));
  // A plain blocking open of a pipe that has no writer would wait for one, and the test would hang
  // instead of failing.
  ASSERT_EQ(::mkfifo((fs::path(root) / "Pipe.sav").c_str(), 0644), 0);
  engine::ReadResult read = folder.Read("A.sav");
  EXPECT_EQ(read.kind, engine::ReadResult::Kind::Read);
  EXPECT_EQ(read.text, "text");

  struct Case {
    const char* path;
    engine::ReadResult::Kind kind;
    const char* reason;
  };
  std::vector<Case> cases = {
      {"missing.sav", engine::ReadResult::Kind::Missing, "No such file"},
      {"Folder.sav", engine::ReadResult::Kind::CannotRead, "not a regular file"},
      {"Pipe.sav", engine::ReadResult::Kind::CannotRead, "not a regular file"},
  };
  // Permissions hold for everyone but the superuser.
  const fs::path locked = fs::path(root) / "Locked.sav";
  std::ofstream(locked) << "{}";
  fs::permissions(locked, fs::perms::none);
  if (::geteuid() != 0)
    cases.push_back({"Locked.sav", engine::ReadResult::Kind::CannotRead, "Permission denied"});
  for (const Case& c : cases) {
    read = folder.Read(c.path);
    EXPECT_EQ(read.kind, c.kind) << c.path;
    EXPECT_TRUE(read.text.empty()) << c.path;
    // For the first case this looks for "cannot read 'missing.sav': No such file".
    EXPECT_NE(read.error.find(std::string("cannot read '") + c.path + "': " + c.reason), std::string::npos)
        << read.error;
  }
  fs::permissions(locked, fs::perms::owner_all);
}

TEST_F(NativeDataFolderTest, InterruptedWritesAreRemovedQuietly) {
  engine::NativeDataFolder folder(root);
  std::string error;
  ASSERT_TRUE(folder.CreateFolder("Saves", &error)) << error;
  ASSERT_TRUE(folder.WriteTextAtomic("Saves/A.sav", "whole", &error)) << error;
  {
    // This capture ends with its block, so the one further down counts only the lines of the real
    // removal.
    engine::LogCapture log;
    folder.RemoveInterruptedWrites("Saves");
    folder.RemoveInterruptedWrites("no-such-folder");
    EXPECT_TRUE(log.Lines().empty()) << "nothing to remove, nothing to say";
  }
  temp.Write("Saves/A.sav.partial", "wh");
  temp.Write("Saves/B.sav.partial", "");
  // Lies one level below Saves, and the removal does not go into subfolders.
  temp.Write("Saves/Inner/C.sav.partial", "kept: only the folder itself is tidied");
  engine::LogCapture log;
  folder.RemoveInterruptedWrites("Saves");
  EXPECT_FALSE(fs::exists(fs::path(root) / "Saves/A.sav.partial"));
  EXPECT_FALSE(fs::exists(fs::path(root) / "Saves/B.sav.partial"));
  EXPECT_TRUE(fs::exists(fs::path(root) / "Saves/Inner/C.sav.partial"));
  EXPECT_EQ(ReadRaw("Saves/A.sav"), "whole");
  EXPECT_TRUE(log.Errors().empty());
  // One line for each of the two files removed, and none of them an error.
  EXPECT_EQ(log.Lines().size(), 2u);
}

}  // namespace
