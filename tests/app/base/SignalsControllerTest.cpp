/*
 * Checks how the signal hub turns InvokeSignal into handler calls. The signal type picks the event
 * and the argument picks the overload; a pair that does not belong together is dropped without a
 * call, an error or a trace line. A matching signal with no handler, or with one that throws, ends
 * in a single logged error and a normal return. The trace test uses its own hub and must open the
 * trace before raising signals and close it before reading the lines back.
 */
#include "app/base/SignalsController.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace {

using Game::Controllers::SignalsController;
using Game::Controllers::SignalType;

// GoogleTest builds a new fixture for each test, so the hub starts with no handlers and the log
// empty. The echo is off because these tests provoke errors on purpose.
class SignalsControllerTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Log::SetEchoToStderr(false); }
  void TearDown() override { engine::Log::SetEchoToStderr(true); }
  SignalsController hub;
  engine::LogCapture log;
};

TEST_F(SignalsControllerTest, UnsubscribedSignalLogsItsPrefixAndReturns) {
  struct Case {
    SignalType type;
    const char* prefix;
  };
  // Prefixes are compared exactly, including the leading space in the first one.
  const Case cases[] = {
      {SignalType::CreationStarted, " onStartCreation signal error. Exception: "},
      {SignalType::CreationFinished, "onFinishCreation signal error. Exception: "},
      {SignalType::StepFinished, "onFinishStep signal error. Exception: "},
      {SignalType::CharacterComing, "onCharacterComing signal error. Exception: "},
      {SignalType::CharacterLeaved, "onCharacterLeaved signal error. Exception: "},
      {SignalType::StepSwitchFinished, "onStepSwitchFinished signal error. Exception: "},
      {SignalType::TradeFinished, "onTradeFinished signal error. Exception: "},
  };
  for (const Case& c : cases) {
    // Drops the previous case's error, so the count of one below belongs to this signal alone.
    log.Clear();
    hub.InvokeSignal(c.type);
    auto errors = log.Errors();
    ASSERT_EQ(errors.size(), 1u) << c.prefix;
    // rfind with position 0 can match only at the start, so a result of 0 means the line begins
    // with the prefix.
    EXPECT_EQ(errors[0].rfind(c.prefix, 0), 0u) << errors[0];
    EXPECT_GT(errors[0].size(), std::string(c.prefix).size()) << "the failure's message follows the prefix";
  }
  log.Clear();
  // These three signals carry a value and reach their event only through the overload of that
  // type; the errors come out in call order.
  hub.InvokeSignal(SignalType::SwitchHudState, true);
  hub.InvokeSignal(SignalType::StepProgressBarUpdate, 0.5f);
  hub.InvokeSignal(SignalType::LevelDataLoaded, 3);
  auto errors = log.Errors();
  ASSERT_EQ(errors.size(), 3u);
  EXPECT_EQ(errors[0].rfind("onNeedToChangeHudState signal error. Exception: ", 0), 0u);
  EXPECT_EQ(errors[1].rfind("onStepProgressUpdate signal error. Exception: ", 0), 0u);
  EXPECT_EQ(errors[2].rfind("onLevelDataLoaded signal error. Exception: ", 0), 0u);
}

TEST_F(SignalsControllerTest, OverloadThatDoesNotMatchTheSignalDoesNothing) {
  int calls = 0;
  hub.onStepProgressUpdate.Add([&](float) { ++calls; });
  hub.onLevelDataLoaded.Add([&](int) { ++calls; });
  hub.onNeedToChangeHudState.Add([&](bool) { ++calls; });
  hub.InvokeSignal(SignalType::StepProgressBarUpdate);     // no-value overload
  hub.InvokeSignal(SignalType::LevelDataLoaded, 0.5f);     // float overload
  // The literal 2 selects the int overload and is not converted to float, so the progress handler
  // stays silent.
  hub.InvokeSignal(SignalType::StepProgressBarUpdate, 2);  // int overload
  // CreationStarted has no handler here, yet no error is logged: a mismatched overload returns
  // before it tries to raise the event.
  hub.InvokeSignal(SignalType::CreationStarted, true);     // bool overload
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(log.Errors().empty());
  float seen = 0;
  hub.onStepProgressUpdate.Add([&](float v) { seen = v; });
  hub.InvokeSignal(SignalType::StepProgressBarUpdate, 0.25f);
  EXPECT_FLOAT_EQ(seen, 0.25f);
}

TEST_F(SignalsControllerTest, ThrowingHandlerStopsOnlyTheRestOfThatInvocation) {
  std::vector<std::string> calls;
  bool fail = true;
  hub.onFinishCreation.Add([&] { calls.push_back("first"); });
  hub.onFinishCreation.Add([&] {
    calls.push_back("thrower");
    // The exception does not leave InvokeSignal; its text ends up after the prefix in the log.
    if (fail) throw std::runtime_error("bad trade");
  });
  hub.onFinishCreation.Add([&] { calls.push_back("last"); });
  hub.InvokeSignal(SignalType::CreationFinished);
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "thrower"}));
  ASSERT_EQ(log.Errors().size(), 1u);
  EXPECT_EQ(log.Errors()[0], "onFinishCreation signal error. Exception: bad trade");
  calls.clear();
  fail = false;
  hub.InvokeSignal(SignalType::CreationFinished);
  // The handler that threw is still subscribed, and the one after it runs again once nothing
  // throws.
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "thrower", "last"}));
}

}  // namespace

#include "engine/core/Trace.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TraceReader.h"

namespace {

TEST(SignalsControllerTrace, EveryRaisedSignalIsTracedWithItsValue) {
  test_support::TempFolder folder("signals");
  const auto path = folder.Path("trace.jsonl");
  std::string error;
  ASSERT_TRUE(engine::Trace::Open(path.string(), &error)) << error;
  SignalsController hub;
  // The empty handlers keep these signals from ending in the error for an unsubscribed one.
  hub.onFinishStep.Add([] {});
  hub.onStepProgressUpdate.Add([](float) {});
  hub.onLevelDataLoaded.Add([](int) {});
  hub.onNeedToChangeHudState.Add([](bool) {});
  hub.InvokeSignal(SignalType::StepFinished);
  hub.InvokeSignal(SignalType::StepProgressBarUpdate, 0.5f);
  hub.InvokeSignal(SignalType::LevelDataLoaded, 4);
  hub.InvokeSignal(SignalType::SwitchHudState, false);
  hub.InvokeSignal(SignalType::LevelDataLoaded, 0.5f);  // ignored: not traced either
  engine::Trace::Close();

  std::vector<nlohmann::json> lines = test_support::ReadTrace(path);
  // Five calls leave four lines, and the indexing below relies on that count.
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0]["kind"], "signal");
  EXPECT_EQ(lines[0]["name"], "StepFinished");
  // A signal without a value has no "value" key at all, rather than a null.
  EXPECT_FALSE(lines[0].contains("value"));
  EXPECT_EQ(lines[1]["value"], 0.5);
  EXPECT_EQ(lines[2]["name"], "LevelDataLoaded");
  EXPECT_EQ(lines[2]["value"], 4);
  EXPECT_EQ(lines[3]["value"], false);
  for (const auto& line : lines) {
    EXPECT_TRUE(line["frame"].is_number_integer());
    EXPECT_TRUE(line["time"].is_number());
  }
}

}  // namespace
