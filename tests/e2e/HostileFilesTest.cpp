// Whole-game runs over files the game reads that once crashed a start or lost the player's
// data: a save nested without end, a save of many megabytes, values outside their range, a save
// that cannot be opened, temporaries left by a kill, and remote settings nested or sized beyond
// reason. Each run starts, says what was wrong in an error line naming the file, keeps the
// offending file (set aside or left in place, never destroyed) and exits 0.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/ErrorLines.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TraceReader.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using namespace std::chrono_literals;

// A run that has not ended by then is taken as hung: it is killed and its test fails.
constexpr std::chrono::minutes RUN_LIMIT{5};
const std::string SAVE = "Saves/PlayerData.sav";

std::string Nested(std::size_t depth) {
  return std::string(depth, '[') + std::string(depth, ']');
}

// One run: its hostile file, the error lines it must write and what it checks afterwards.
struct Case {
  const char* name;
  // Puts the hostile file in place; returns the extra arguments of the run.
  std::function<std::vector<std::string>(const test_support::TempFolder&, const std::string& data)> prepare;
  std::vector<std::string> named;  // what the first error line names
  // Error lines expected in the run: exactly this many, or at least this many when `isAtLeast`.
  std::size_t errorLines;
  bool isAtLeast;
  std::function<void(const test_support::TempFolder&, const std::string& data)> check;
};

std::string PlayerSave(const std::string& members) {
  return R"({"$type": "Game.Data.PlayerData, Milliner", )" + members + "}";
}

TEST(HostileFiles, EachRunNamesTheFileKeepsItAndExitsZero) {
  const std::string deepSave = PlayerSave(R"("MoneyCount": )" + Nested(100000) + R"(, "Level": 1)");
  const std::string hugeSave =
      PlayerSave(R"("MoneyCount": 7, "Note": ")" + std::string(3 << 20, 'x') + R"(")");
  // The remote settings file of the reproduction is 2 MB (a million nested arrays): refused by
  // its size; one of 100 000 levels is small enough to be refused by its depth.
  const std::string deepRemote = R"({"ad_inter_timeout": )" + Nested(1000000) + "}";
  const std::string deepSmallRemote = R"({"ad_inter_timeout": )" + Nested(100000) + "}";
  const auto setAside = [](const std::string& original) {
    return [original](const test_support::TempFolder& ws, const std::string& data) {
      EXPECT_EQ(ws.Read(data + "/" + SAVE + ".unreadable-1"), original) << "kept aside whole";
      const json saved = json::parse(ws.Read(data + "/" + SAVE));
      EXPECT_EQ(saved.at("Level"), 0);
      EXPECT_EQ(saved.at("MoneyCount"), 0);
    };
  };
  const auto remoteKept = [](const std::string& original) {
    return [original](const test_support::TempFolder& ws, const std::string& data) {
      EXPECT_EQ(ws.Read(data + "/remote.json"), original);
    };
  };
  const auto saveFile = [](const std::string& text) {
    return [text](const test_support::TempFolder& ws, const std::string& data) {
      ws.Write(data + "/" + SAVE, text);
      return std::vector<std::string>{};
    };
  };
  const auto remoteFile = [](const std::string& text) {
    return [text](const test_support::TempFolder& ws, const std::string& data) {
      ws.Write(data + "/remote.json", text);
      return std::vector<std::string>{"--remote-settings", ws.Path(data + "/remote.json").string()};
    };
  };

  const std::vector<Case> cases = {
      {"deeply nested save",
       saveFile(deepSave),
       {SAVE, "nested deeper than the limit of 64 levels"},
       1,
       false,
       setAside(deepSave)},
      {"huge save",
       saveFile(hugeSave),
       {SAVE, "over the limit of 1048576 bytes"},
       1,
       false,
       setAside(hugeSave)},
      {"values out of range",
       saveFile(PlayerSave(R"("MoneyCount": 12, "Level": -1)")),
       {SAVE, "Level: -1 is out of range"},
       1,
       false,
       [](const test_support::TempFolder& ws, const std::string& data) {
         EXPECT_FALSE(fs::exists(ws.Path(data + "/" + SAVE + ".unreadable-1"))) << "the rest was good";
         const json saved = json::parse(ws.Read(data + "/" + SAVE));
         EXPECT_EQ(saved.at("Level"), 0);
         EXPECT_EQ(saved.at("MoneyCount"), 12);
       }},
      // Permissions bind everyone but the superuser; for it, a folder in the file's place is a
      // save that is there but cannot be read.
      {"save that cannot be opened",
       [](const test_support::TempFolder& ws, const std::string& data) {
         ws.Write(data + "/" + SAVE, PlayerSave(R"("MoneyCount": 40, "Level": 2)"));
         if (::geteuid() == 0) {
           fs::remove(ws.Path(data + "/" + SAVE));
           ws.Write(data + "/" + SAVE + "/inside", "x");
         } else {
           fs::permissions(ws.Path(data + "/" + SAVE), fs::perms::none);
         }
         return std::vector<std::string>{};
       },
       {"cannot read '" + SAVE + "'", "left as it is"},
       2,  // the start, then every save that skips it
       true,
       [](const test_support::TempFolder& ws, const std::string& data) {
         const fs::path save = ws.Path(data + "/" + SAVE);
         EXPECT_FALSE(fs::exists(save.string() + ".unreadable-1")) << "nothing is set aside";
         if (fs::is_directory(save)) {
           EXPECT_EQ(ws.Read(data + "/" + SAVE + "/inside"), "x");
         } else {
           fs::permissions(save, fs::perms::owner_read | fs::perms::owner_write);
           EXPECT_EQ(ws.Read(data + "/" + SAVE), PlayerSave(R"("MoneyCount": 40, "Level": 2)"))
               << "not written over";
         }
       }},
      {"temporaries left by a kill",
       [](const test_support::TempFolder& ws, const std::string& data) {
         ws.Write(data + "/" + SAVE, PlayerSave(R"("MoneyCount": 3, "Level": 1)"));
         ws.Write(data + "/" + SAVE + ".partial", R"({"MoneyCo)");
         ws.Write(data + "/Saves/UserData.sav.partial", "");
         return std::vector<std::string>{};
       },
       {},
       0,
       false,
       [](const test_support::TempFolder& ws, const std::string& data) {
         EXPECT_FALSE(fs::exists(ws.Path(data + "/" + SAVE + ".partial")));
         EXPECT_FALSE(fs::exists(ws.Path(data + "/Saves/UserData.sav.partial")));
         EXPECT_EQ(json::parse(ws.Read(data + "/" + SAVE)).at("MoneyCount"), 3);
       }},
      {"remote settings of a million nested arrays",
       remoteFile(deepRemote),
       {"remote.json", "over the limit of 1048576 bytes"},
       1,
       false,
       remoteKept(deepRemote)},
      {"deeply nested remote settings",
       remoteFile(deepSmallRemote),
       {"remote.json", "nested deeper than the limit of 64 levels"},
       1,
       false,
       remoteKept(deepSmallRemote)},
  };

  test_support::TempFolder ws("hostile-files");
  std::vector<std::unique_ptr<test_support::ProgramRun>> runs;
  // Run i has the data folder "run<i>/data" and the trace "run<i>.jsonl".
  const auto folder = [](std::size_t i) { return "run" + std::to_string(i); };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const std::string data = folder(i) + "/data";
    std::vector<std::string> args = {"--headless", "--no-gpu",
                                     "--frames",   "60",
                                     "--data-dir", ws.Path(data).string(),
                                     "--trace",    ws.Path(folder(i) + ".jsonl").string()};
    for (const std::string& extra : cases[i].prepare(ws, data)) args.push_back(extra);
    runs.push_back(std::make_unique<test_support::ProgramRun>(MILLINER_PROGRAM, args));
  }
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.name);
    const test_support::ProgramResult run = runs[i]->Wait(RUN_LIMIT);
    ASSERT_TRUE(run.exited && run.exitCode == 0) << run.Describe();
    const std::vector<std::string> errors =
        test_support::TraceErrors(test_support::ReadTrace(ws.Path(folder(i) + ".jsonl")));
    if (c.isAtLeast) {
      EXPECT_GE(errors.size(), c.errorLines) << run.Describe();
    } else {
      EXPECT_EQ(errors.size(), c.errorLines) << run.Describe();
    }
    if (!errors.empty()) {
      for (const std::string& part : c.named)
        EXPECT_TRUE(test_support::Contains(errors[0], part)) << errors[0];
    }
    c.check(ws, folder(i) + "/data");
  }
}

}  // namespace
