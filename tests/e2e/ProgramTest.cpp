// The milliner program run as a player or a bot would run it, checked through its trace.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

struct Workspace {
  explicit Workspace(const std::string& name) : dir(fs::temp_directory_path() / ("milliner-e2e-" + name)) {
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  ~Workspace() { fs::remove_all(dir); }
  fs::path dir;
  fs::path trace() const { return dir / "t.jsonl"; }
};

// Runs the program with `args` and waits; returns its exit status.
int RunProgram(const std::vector<std::string>& args) {
  std::string command = MILLINER_PROGRAM;
  for (const std::string& a : args) command += " '" + a + "'";
  command += " 2>/dev/null";
  int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::vector<json> ReadTrace(const fs::path& path) {
  std::vector<json> lines;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    json j = json::parse(line, nullptr, false);
    EXPECT_TRUE(j.is_object()) << "not a JSON object: " << line;
    if (j.is_object()) lines.push_back(j);
  }
  return lines;
}

std::vector<std::string> SceneEvents(const std::vector<json>& trace) {
  std::vector<std::string> events;
  for (const json& j : trace)
    if (j["kind"] == "scene")
      events.push_back(j["event"].get<std::string>() + " " + j["name"].get<std::string>());
  return events;
}

TEST(Program, HeadlessRunLoadsTheScenesInOrderAndEndsCleanly) {
  Workspace ws("scenes");
  int code = RunProgram({"--headless", "--frames", "600", "--fixed-dt", "0.0166667", "--trace",
                         ws.trace().string(), "--data-dir", (ws.dir / "data").string()});
  ASSERT_EQ(code, 0);
  std::vector<json> trace = ReadTrace(ws.trace());
  ASSERT_FALSE(trace.empty());

  std::vector<std::string> scenes = SceneEvents(trace);
  const std::vector<std::string> expected = {"loaded Splash", "unloaded Splash", "loaded Loading",
                                             "loaded Game",   "loaded Ui",       "unloaded Loading",
                                             "unloaded Ui",   "unloaded Game"};
  EXPECT_EQ(scenes, expected) << "the game and UI scenes are unloaded only at the application end";

  std::int64_t lastFrame = 0;
  double lastTime = 0.0;
  for (const json& j : trace) {
    ASSERT_TRUE(j["frame"].is_number_integer()) << j.dump();
    ASSERT_TRUE(j["time"].is_number()) << j.dump();
    EXPECT_GE(j["frame"].get<std::int64_t>(), lastFrame) << "lines are in the order things happen";
    EXPECT_GE(j["time"].get<double>(), lastTime);
    lastFrame = j["frame"].get<std::int64_t>();
    lastTime = j["time"].get<double>();
    if (j["kind"] == "log") {
      EXPECT_NE(j["level"], "error") << j.dump();
    }
  }
  EXPECT_EQ(lastFrame, 599);
  EXPECT_NEAR(lastTime, 600 * 0.0166667, 1e-3);

  // The loading scene goes once the bar is full: after the game and UI scenes are there.
  bool sawSave = false;
  for (const json& j : trace) sawSave = sawSave || (j["kind"] == "save" && j["file"] == "PlayerData.sav");
  EXPECT_TRUE(sawSave) << "the game scene registered and wrote the player record";
}

TEST(Program, StopsAsAnApplicationEndOnSigterm) {
  Workspace ws("sigterm");
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::string trace = ws.trace().string();
    std::string data = (ws.dir / "data").string();
    int devnull = open("/dev/null", O_WRONLY);
    dup2(devnull, 2);
    execl(MILLINER_PROGRAM, MILLINER_PROGRAM, "--headless", "--trace", trace.c_str(), "--data-dir",
          data.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  // Wait until the game is up (the loading scene has gone), then ask it to stop.
  bool up = false;
  for (int i = 0; i < 600 && !up; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    for (const std::string& e : SceneEvents(ReadTrace(ws.trace()))) up = up || e == "unloaded Loading";
  }
  ASSERT_TRUE(up) << "the game never finished loading";
  kill(child, SIGTERM);
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status)) << "terminated by a signal instead of ending the application";
  EXPECT_EQ(WEXITSTATUS(status), 0);
  std::vector<std::string> scenes = SceneEvents(ReadTrace(ws.trace()));
  ASSERT_GE(scenes.size(), 2u);
  EXPECT_EQ(scenes[scenes.size() - 2], "unloaded Ui");
  EXPECT_EQ(scenes.back(), "unloaded Game");
}

std::int64_t LastFrame(const std::vector<json>& trace) {
  return trace.empty() ? -1 : trace.back()["frame"].get<std::int64_t>();
}

TEST(Program, EndsAfterItsTimeLimitOrWhenAskedToQuit) {
  Workspace ws("limits");
  const std::string data = (ws.dir / "data").string();
  ASSERT_EQ(RunProgram({"--headless", "--seconds", "0.5", "--fixed-dt", "0.1", "--trace", ws.trace().string(),
                        "--data-dir", data}),
            0);
  EXPECT_EQ(LastFrame(ReadTrace(ws.trace())), 4) << "five frames of 0.1 s";

  const fs::path script = ws.dir / "quit.jsonl";
  std::ofstream(script) << "{\"frame\": 7, \"event\": \"quit\"}\n";
  ASSERT_EQ(RunProgram({"--headless", "--fixed-dt", "0.02", "--input-script", script.string(), "--trace",
                        ws.trace().string(), "--data-dir", data}),
            0);
  std::vector<json> trace = ReadTrace(ws.trace());
  EXPECT_EQ(LastFrame(trace), 7) << "a quit event ends the run at the end of its frame";
  std::vector<std::string> scenes = SceneEvents(trace);
  ASSERT_GE(scenes.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(scenes.end() - 3, scenes.end()),
            (std::vector<std::string>{"unloaded Ui", "unloaded Game", "unloaded Loading"}))
      << "as an application end: every scene goes, the last loaded first";
}

TEST(Program, RejectsBadOptionsWithAClearMessage) {
  Workspace ws("options");
  EXPECT_NE(RunProgram({"--headless", "--size", "wide"}), 0);
  EXPECT_NE(RunProgram({"--headless", "--frames", "-3"}), 0);
  EXPECT_NE(RunProgram({"--headless", "--trace", (ws.dir / "missing" / "t.jsonl").string(), "--frames", "1"}),
            0);
}

}  // namespace

// The bot presses Play and plays the first level's creation and its trade through touches
// alone; the trace shows every step finishing in order, each touch-driven step's progress
// rising to 1, the creation's end, the trade settled after it, and no error line.
TEST(Program, AutoplayMakesTheWholeHatThroughTouches) {
  Workspace ws("autoplay");
  int code = RunProgram({"--headless", "--no-gpu", "--autoplay", "1", "--fixed-dt", "0.0166667", "--frames",
                         "30000", "--trace", ws.trace().string(), "--data-dir", (ws.dir / "data").string()});
  ASSERT_EQ(code, 0);
  std::vector<json> trace = ReadTrace(ws.trace());
  int finishedSteps = 0;
  bool creationFinished = false;
  int tradesFinished = 0;
  std::vector<std::vector<double>> progress(1);  // per step, from one step switch to the next
  for (const json& j : trace) {
    if (j["kind"] == "log") {
      EXPECT_NE(j["level"], "error") << j.dump();
    }
    if (j["kind"] != "signal") continue;
    const std::string name = j["name"];
    if (name == "StepFinished") ++finishedSteps;
    if (name == "StepSwitchFinished" || name == "CreationStarted") progress.emplace_back();
    if (name == "StepProgressBarUpdate") progress.back().push_back(j["value"].get<double>());
    if (name == "CreationFinished") creationFinished = true;
    if (name == "TradeFinished") {
      EXPECT_TRUE(creationFinished) << "the trade follows the creation";
      ++tradesFinished;
    }
  }
  EXPECT_EQ(tradesFinished, 1) << "the bot settled the trade through the panel";
  EXPECT_EQ(finishedSteps, 7);
  EXPECT_TRUE(creationFinished);
  ASSERT_GE(progress.size(), 8u);
  EXPECT_TRUE(progress[1].empty()) << "preparing reports no progress";
  for (std::size_t step = 2; step <= 7; ++step) {
    SCOPED_TRACE("step " + std::to_string(step - 1));
    const std::vector<double>& values = progress[step];
    ASSERT_FALSE(values.empty());
    EXPECT_GE(values.front(), 0.0);
    EXPECT_DOUBLE_EQ(values.back(), 1.0);
    for (std::size_t i = 1; i < values.size(); ++i) EXPECT_GE(values[i], values[i - 1] - 1e-6);
  }
}

// With two customers the bot trades with the first, waits for the second to come and makes
// and sells a second hat, with no error line.
TEST(Program, AutoplayOfTwoCustomersSellsTwoHats) {
  Workspace ws("autoplay2");
  int code = RunProgram({"--headless", "--no-gpu", "--autoplay", "2", "--fixed-dt", "0.0166667", "--frames",
                         "30000", "--trace", ws.trace().string(), "--data-dir", (ws.dir / "data").string()});
  ASSERT_EQ(code, 0);
  std::vector<std::string> order;
  for (const json& j : ReadTrace(ws.trace())) {
    if (j["kind"] == "log") {
      EXPECT_NE(j["level"], "error") << j.dump();
    }
    if (j["kind"] != "signal") continue;
    const std::string name = j["name"];
    if (name == "CharacterComing" || name == "CreationFinished" || name == "TradeFinished" ||
        name == "CharacterLeaved")
      order.push_back(name);
  }
  const std::vector<std::string> expected = {"CharacterComing", "CreationFinished", "TradeFinished",
                                             "CharacterLeaved", "CharacterComing",  "CreationFinished",
                                             "TradeFinished"};
  EXPECT_EQ(order, expected);
}
