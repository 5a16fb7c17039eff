// The milliner program run as a player or a bot would run it, checked through its trace.
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/ErrorLines.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TraceReader.h"

namespace fs = std::filesystem;
using nlohmann::json;
using test_support::ReadTrace;
using test_support::TraceErrors;

namespace {

// A run that has not ended by then is taken as hung: it is killed and its test fails. The
// longest runs here take well under a minute in a sanitizer build.
constexpr std::chrono::minutes RUN_LIMIT{5};

// A temporary folder for the runs of one test: their data folder and trace.
struct Workspace : test_support::TempFolder {
  explicit Workspace(const std::string& name) : TempFolder("e2e-" + name) {}
  fs::path dir = root();
  fs::path trace() const { return Path("t.jsonl"); }
};

// Runs the program with `args` to its end; Describe() says how it ended and what it said.
test_support::ProgramResult RunProgram(const std::vector<std::string>& args) {
  return test_support::RunProgram(MILLINER_PROGRAM, args, RUN_LIMIT);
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
  auto run = RunProgram({"--headless", "--frames", "600", "--fixed-dt", "0.0166667", "--trace",
                         ws.trace().string(), "--data-dir", (ws.dir / "data").string()});
  ASSERT_EQ(run.exitCode, 0) << run.Describe();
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
  }
  EXPECT_EQ(TraceErrors(trace), std::vector<std::string>{});
  EXPECT_EQ(lastFrame, 599);
  EXPECT_NEAR(lastTime, 600 * 0.0166667, 1e-3);

  // The loading scene goes once the bar is full: after the game and UI scenes are there.
  bool sawSave = false;
  for (const json& j : trace) sawSave = sawSave || (j["kind"] == "save" && j["file"] == "PlayerData.sav");
  EXPECT_TRUE(sawSave) << "the game scene registered and wrote the player record";
}

TEST(Program, StopsAsAnApplicationEndOnSigterm) {
  Workspace ws("sigterm");
  test_support::ProgramRun program(MILLINER_PROGRAM, {"--headless", "--trace", ws.trace().string(),
                                                      "--data-dir", (ws.dir / "data").string()});
  // Wait until the game is up (the loading scene has gone), then ask it to stop. The trace
  // is read while the program writes it.
  bool up = false;
  for (int i = 0; i < 600 && !up && !program.HasEnded(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    for (const std::string& e : SceneEvents(test_support::ReadTraceSoFar(ws.trace())))
      up = up || e == "unloaded Loading";
  }
  ASSERT_TRUE(up) << "the game never finished loading";
  program.Signal(SIGTERM);
  auto run = program.Wait(RUN_LIMIT);
  ASSERT_TRUE(run.exited) << "not an application end: the program " << run.Describe();
  EXPECT_EQ(run.exitCode, 0) << run.Describe();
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
  auto timed = RunProgram({"--headless", "--seconds", "0.5", "--fixed-dt", "0.1", "--trace",
                           ws.trace().string(), "--data-dir", data});
  ASSERT_EQ(timed.exitCode, 0) << timed.Describe();
  EXPECT_EQ(LastFrame(ReadTrace(ws.trace())), 4) << "five frames of 0.1 s";

  ws.Write("quit.jsonl", "{\"frame\": 7, \"event\": \"quit\"}\n");
  auto quit =
      RunProgram({"--headless", "--fixed-dt", "0.02", "--input-script", ws.Path("quit.jsonl").string(),
                  "--trace", ws.trace().string(), "--data-dir", data});
  ASSERT_EQ(quit.exitCode, 0) << quit.Describe();
  std::vector<json> trace = ReadTrace(ws.trace());
  EXPECT_EQ(LastFrame(trace), 7) << "a quit event ends the run at the end of its frame";
  std::vector<std::string> scenes = SceneEvents(trace);
  ASSERT_GE(scenes.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(scenes.end() - 3, scenes.end()),
            (std::vector<std::string>{"unloaded Ui", "unloaded Game", "unloaded Loading"}))
      << "as an application end: every scene goes, the last loaded first";
}

// Each bad command line ends the program before the game starts, with a message on stderr
// that names the option and what was wrong with it.
TEST(Program, RejectsBadOptionsWithAClearMessage) {
  Workspace ws("options");
  const std::string missingTrace = (ws.dir / "missing" / "t.jsonl").string();
  const std::string absentScript = (ws.dir / "absent.jsonl").string();
  struct Case {
    std::vector<std::string> args;
    std::vector<std::string> said;  // parts of the message on stderr
  };
  const Case cases[] = {
      {{"--size", "wide"}, {"--size: expected WxH", "got 'wide'"}},
      {{"--frames", "-3"}, {"--frames: ", "expected a number above 0, got '-3'"}},
      {{"--autoplay", "0"}, {"--autoplay: ", "expected a number above 0, got '0'"}},
      {{"--fixed-dt", "abc"}, {"--fixed-dt: ", "expected a number, got 'abc'"}},
      {{"--no-such-option"}, {"not expected: --no-such-option"}},
      {{"--input-script", absentScript}, {"--input-script", absentScript}},
      {{"--trace", missingTrace, "--frames", "1"}, {"cannot open trace file '" + missingTrace + "'"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.front());
    std::vector<std::string> args = {"--headless", "--no-gpu", "--data-dir", (ws.dir / "data").string()};
    args.insert(args.end(), c.args.begin(), c.args.end());
    auto run = RunProgram(args);
    EXPECT_TRUE(run.exited && run.exitCode != 0) << run.Describe();
    for (const std::string& part : c.said) EXPECT_TRUE(test_support::Contains(run.err, part)) << run.err;
    EXPECT_LT(run.err.size(), 400u) << "a short message, not a dump: " << run.err;
  }
  EXPECT_FALSE(fs::exists(ws.dir / "data" / "Saves")) << "no game ran";
}

}  // namespace

// The bot presses Play and plays the first level's creation and its trade through touches
// alone; the trace shows every step finishing in order, each touch-driven step's progress
// rising to 1, the creation's end, the trade settled after it, and no error line.
TEST(Program, AutoplayMakesTheWholeHatThroughTouches) {
  Workspace ws("autoplay");
  auto run = RunProgram({"--headless", "--no-gpu", "--autoplay", "1", "--fixed-dt", "0.0166667", "--frames",
                         "30000", "--size", "540x960", "--trace", ws.trace().string(), "--data-dir",
                         (ws.dir / "data").string()});
  ASSERT_EQ(run.exitCode, 0) << run.Describe();
  std::vector<json> trace = ReadTrace(ws.trace());
  EXPECT_EQ(TraceErrors(trace), std::vector<std::string>{});
  int finishedSteps = 0;
  bool creationFinished = false;
  int tradesFinished = 0;
  std::vector<std::vector<double>> progress(1);  // per step, from one step switch to the next
  for (const json& j : trace) {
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
  auto run = RunProgram({"--headless", "--no-gpu", "--autoplay", "2", "--fixed-dt", "0.0166667", "--frames",
                         "30000", "--size", "540x960", "--trace", ws.trace().string(), "--data-dir",
                         (ws.dir / "data").string()});
  ASSERT_EQ(run.exitCode, 0) << run.Describe();
  const std::vector<json> trace = ReadTrace(ws.trace());
  EXPECT_EQ(TraceErrors(trace), std::vector<std::string>{});
  std::vector<std::string> order;
  std::vector<double> tradeTimes;
  struct Sale {
    int customer, level, paid;
    double at, loggedAt;
  };
  std::vector<Sale> sales;
  for (const json& j : trace) {
    if (j["kind"] == "log") {
      Sale sale{};
      if (std::sscanf(j["text"].get<std::string>().c_str(),
                      "autoplay: customer %d: level %d, paid %d coins, at %lf s", &sale.customer, &sale.level,
                      &sale.paid, &sale.at) == 4) {
        sale.loggedAt = j["time"].get<double>();
        sales.push_back(sale);
      }
    }
    if (j["kind"] != "signal") continue;
    const std::string name = j["name"];
    if (name == "TradeFinished") tradeTimes.push_back(j["time"].get<double>());
    if (name == "CharacterComing" || name == "CreationFinished" || name == "TradeFinished" ||
        name == "CharacterLeaved")
      order.push_back(name);
  }
  // The run ends once the last customer has walked out; the next one is already on the way.
  const std::vector<std::string> expected = {"CharacterComing", "CreationFinished", "TradeFinished",
                                             "CharacterLeaved", "CharacterComing",  "CreationFinished",
                                             "TradeFinished",   "CharacterLeaved",  "CharacterComing"};
  EXPECT_EQ(order, expected);

  // One progress line per customer sold, when the trade ends: the level the customer came
  // for, a price paid and the game time.
  ASSERT_EQ(sales.size(), 2u);
  ASSERT_EQ(tradeTimes.size(), 2u);
  for (std::size_t i = 0; i < sales.size(); ++i) {
    SCOPED_TRACE("customer " + std::to_string(i + 1));
    EXPECT_EQ(sales[i].customer, static_cast<int>(i) + 1);
    EXPECT_EQ(sales[i].level, static_cast<int>(i) + 1);
    EXPECT_GT(sales[i].paid, 0);
    EXPECT_NEAR(sales[i].at, tradeTimes[i], 0.051);
    EXPECT_DOUBLE_EQ(sales[i].loggedAt, tradeTimes[i]);
  }
}
