#include "engine/platform/NativeDataFolder.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

class NativeDataFolderTest : public ::testing::Test {
 protected:
  std::string ReadRaw(const std::string& relative) { return temp.Read(relative); }

  test_support::TempFolder temp{"folder"};
  std::string root = temp.root().string();
};

TEST_F(NativeDataFolderTest, WritesReadsReplacesAndLists) {
  engine::NativeDataFolder folder(root + "/data");
  std::string error;
  EXPECT_FALSE(folder.Exists("Saves"));
  ASSERT_TRUE(folder.CreateFolder("Saves", &error)) << error;
  EXPECT_TRUE(folder.Exists("Saves"));

  ASSERT_TRUE(folder.WriteTextAtomic("Saves/B.sav", "old", &error)) << error;
  ASSERT_TRUE(folder.WriteTextAtomic("Saves/B.sav", "new text", &error)) << error;
  ASSERT_TRUE(folder.WriteTextAtomic("Saves/A.sav", "", &error)) << error;
  EXPECT_EQ(folder.ReadText("Saves/B.sav", &error), "new text");
  EXPECT_EQ(folder.ReadText("Saves/A.sav", &error), "");
  EXPECT_FALSE(fs::exists(fs::path(root) / "data/Saves/B.sav.partial"));

  // A temporary left by an interrupted write is not listed.
  std::ofstream(fs::path(root) / "data/Saves/C.sav.partial") << "half";
  EXPECT_EQ(folder.List("Saves"), (std::vector<std::string>{"A.sav", "B.sav"}));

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
  EXPECT_FALSE(folder.WriteTextAtomic("no-such-folder/x.sav", "x", &error));
  EXPECT_NE(error.find("no-such-folder/x.sav"), std::string::npos) << error;
}

TEST_F(NativeDataFolderTest, PathsOutsideTheFolderAreRefused) {
  engine::NativeDataFolder folder(root + "/inner");
  std::string error;
  ASSERT_TRUE(folder.CreateFolder("", &error));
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

  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{100, 100};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    std::string reason;
    bool written = folder.WriteTextAtomic("P.sav", std::string(1000, 'x'), &reason);
    _exit(!written && reason.find("cannot write 'P.sav'") != std::string::npos ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the write did not report its failure";
  EXPECT_EQ(ReadRaw("P.sav"), "previous content");
  EXPECT_FALSE(fs::exists(fs::path(root) / "P.sav.partial"));
}

// A folder that leaves appending to the contract's fallback (read, then rewrite whole).
class RewritingFolder : public engine::DataFolder {
 public:
  explicit RewritingFolder(engine::DataFolder& inner) : inner_(inner) {}
  std::string Root() const override { return inner_.Root(); }
  bool Exists(const std::string& path) const override { return inner_.Exists(path); }
  bool CreateFolder(const std::string& path, std::string* error) override {
    return inner_.CreateFolder(path, error);
  }
  std::optional<std::string> ReadText(const std::string& path, std::string* error) const override {
    return inner_.ReadText(path, error);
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
    const std::string name = folder == &native ? "Lines/native.jsonl" : "Lines/fallback.jsonl";
    ASSERT_TRUE(folder->CreateFolder("Lines", &error)) << error;
    ASSERT_TRUE(folder->AppendText(name, "{\"a\":1}\n", &error)) << error;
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
  EXPECT_FALSE(fs::exists(fs::path(root).parent_path() / "outside.jsonl"));
}

}  // namespace
