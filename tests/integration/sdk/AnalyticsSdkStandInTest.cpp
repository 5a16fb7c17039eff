// The analytics SDK stand-ins: when the dependency check answers (on a worker or deferred), what
// each stand-in records under Analytics/, the tuning file's validation, and that a developer key
// is never written down.
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/NativeDataFolder.h"
#include "integration/sdk/AnalyticsSdk.h"
#include "integration/sdk/AnalyticsSdkSettings.h"
#include "integration/sdk/AttributionSdk.h"
#include "integration/sdk/SdkCallLog.h"
#include "integration/sdk/SocialSdk.h"
#include "integration/sdk/StandInServices.h"
#include "tests/support/ErrorLines.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace Integration::Sdk;
using Integration::Services::DependencyStatus;

// Reads a record file back, one JSON value per line. A malformed line throws from parse and so
// fails the calling test.
std::vector<nlohmann::json> Lines(const test_support::TempFolder& temp, const std::string& file) {
  std::vector<nlohmann::json> lines;
  std::string text = temp.Read("Analytics/" + file);
  std::size_t start = 0;
  // After each line start stands just past its newline. For a file of "{}\n{}\n" the newlines are
  // at 2 and 5, start becomes 3 and then 6, and 6 equals the size. A last line without its newline
  // would leave start short, which the check after the loop catches.
  for (std::size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', start)) {
    lines.push_back(nlohmann::json::parse(text.substr(start, end - start)));
    start = end + 1;
  }
  EXPECT_EQ(start, text.size()) << "every line ends with a newline";
  return lines;
}

// One run of the check: where it is carried out and which status it is set to give.
struct CheckCase {
  const char* name;
  CheckRunner runner;
  DependencyStatus status;
};

// Runs the same timeline on both runners, since callers must not be able to tell a worker from a
// deferred check: the answer comes from Update, on the same frame in both.
TEST(AnalyticsSdkStandIn, TheCheckAnswersOnTheFirstFrameItsDelayAfterItBegan) {
  const std::vector<CheckCase> cases = {
      {"worker, available", CheckRunner::Thread, DependencyStatus::Available},
      {"worker, missing", CheckRunner::Thread, DependencyStatus::UnavailableMissing},
      {"deferred, available", CheckRunner::Deferred, DependencyStatus::Available},
      {"deferred, update required", CheckRunner::Deferred, DependencyStatus::UnavailableUpdateRequired},
  };
  for (const CheckCase& c : cases) {
    SCOPED_TRACE(c.name);
    test_support::TempFolder temp("analytics-sdk");
    engine::NativeDataFolder folder(temp.root().string());
    AnalyticsSdkSettings settings;
    settings.dependencyStatus = c.status;
    AnalyticsSdk sdk(settings, SdkCallLog(&folder, "Firebase.jsonl"), c.runner);

    std::vector<DependencyStatus> answers;
    sdk.CheckAndFixDependenciesAsync([&](DependencyStatus s) { answers.push_back(s); });
    // Asked again while the first check is running. The second caller joins that check: the record
    // ends up with two calls but a single answer.
    sdk.CheckAndFixDependenciesAsync([&](DependencyStatus s) { answers.push_back(s); });
    EXPECT_TRUE(answers.empty()) << "never inside the call";
    sdk.Update(0.25f);
    sdk.Update(0.2f);
    EXPECT_TRUE(answers.empty()) << "0.45 s of frame time";
    // Brings frame time from 0.45 s to 0.55 s; the default delay lies between the two.
    sdk.Update(0.1f);
    EXPECT_EQ(answers, (std::vector<DependencyStatus>{c.status, c.status}))
        << "one check answers both callers";
    EXPECT_FALSE(sdk.isCheckRunning());
    // A later update must not deliver the answer again.
    sdk.Update(1.0f);
    EXPECT_EQ(answers.size(), 2u);

    const std::string name = Integration::Services::DependencyStatusName(c.status);
    EXPECT_EQ(Lines(temp, "Firebase.jsonl"),
              (std::vector<nlohmann::json>{{{"call", "CheckAndFixDependenciesAsync"}},
                                           {{"call", "CheckAndFixDependenciesAsync"}},
                                           {{"answer", "CheckAndFixDependenciesAsync"}, {"status", name}}}));
  }
}

// After Shutdown no check is running and the callback is dropped, even though the following update
// is far longer than the delay. A callback fired then would reach objects the application may
// already have torn down.
TEST(AnalyticsSdkStandIn, ApplicationEndJoinsARunningCheckAndDropsItsAnswer) {
  AnalyticsSdk sdk({}, SdkCallLog(nullptr, "Firebase.jsonl"), CheckRunner::Thread);
  bool isAnswered = false;
  sdk.CheckAndFixDependenciesAsync([&](DependencyStatus) { isAnswered = true; });
  sdk.Shutdown();
  EXPECT_FALSE(sdk.isCheckRunning());
  sdk.Update(10.0f);
  EXPECT_FALSE(isAnswered);
}

TEST(AnalyticsSdkStandIn, SocialSdkInitialisesAtTheNextUpdateAfterItsFailures) {
  test_support::TempFolder temp("social-sdk");
  engine::NativeDataFolder folder(temp.root().string());
  // The first argument is how many initialisations fail before one succeeds, here one.
  SocialSdk sdk(1, SdkCallLog(&folder, "Facebook.jsonl"));
  int completions = 0;
  // The completion callback is called after a failure just as after a success, so a caller has to
  // ask IsInitialized to learn which it was.
  sdk.Init([&] { ++completions; });
  EXPECT_EQ(completions, 0);
  sdk.Update();
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(sdk.IsInitialized()) << "the first initialisation fails";
  sdk.Init([&] { ++completions; });
  sdk.Update();
  EXPECT_TRUE(sdk.IsInitialized());
  sdk.ActivateApp();
  // The absent sum is recorded as null and not left out, and the parameters keep their types: a
  // number stays a number and a flag stays a flag.
  sdk.LogAppEvent("session_start", std::nullopt, {{"session_id", std::int32_t{2}}, {"flag", true}});
  EXPECT_EQ(Lines(temp, "Facebook.jsonl"),
            (std::vector<nlohmann::json>{{{"call", "Init"}},
                                         {{"answer", "Init"}, {"isInitialized", false}},
                                         {{"call", "Init"}},
                                         {{"answer", "Init"}, {"isInitialized", true}},
                                         {{"call", "ActivateApp"}},
                                         {{"call", "LogAppEvent"},
                                          {"name", "session_start"},
                                          {"valueToSum", nullptr},
                                          {"parameters", {{"session_id", 2}, {"flag", true}}}}}));
}

// The record holds the key's length, 12 here, and whether Start was given the same key as
// SetDeveloperKey. That is enough to spot a missing or mismatched key without storing it.
TEST(AnalyticsSdkStandIn, AttributionRecordsThatAKeyWasSetNeverTheKey) {
  test_support::TempFolder temp("attribution-sdk");
  engine::NativeDataFolder folder(temp.root().string());
  AttributionSdk sdk(SdkCallLog(&folder, "AppsFlyer.jsonl"));
  const std::string key = "Zz9Zz9Zz9Zz9";
  sdk.SetDeveloperKey(key);
  sdk.SetIsDebug(true);
  sdk.SetAppId("org.example.app");
  sdk.Start(key, "Receiver");
  EXPECT_TRUE(sdk.isStarted());
  // Searches the raw file text, so the key would be found in any field, including one the list
  // below does not expect.
  EXPECT_EQ(temp.Read("Analytics/AppsFlyer.jsonl").find(key), std::string::npos);
  EXPECT_EQ(
      Lines(temp, "AppsFlyer.jsonl"),
      (std::vector<nlohmann::json>{
          {{"call", "SetDeveloperKey"}, {"keyLength", 12}},
          {{"call", "SetIsDebug"}, {"isDebug", true}},
          {{"call", "SetAppId"}, {"appId", "org.example.app"}},
          {{"call", "Start"}, {"keyLength", 12}, {"isKeyAsSet", true}, {"callbackObjectName", "Receiver"}}}));
}

TEST(AnalyticsSdkStandIn, ARecordThatCannotBeWrittenIsAnErrorLine) {
  engine::Log::SetEchoToStderr(false);
  engine::LogCapture log;
  test_support::TempFolder temp("record");
  // A plain file takes the name of the folder, so the folder cannot be created and the write has
  // to fail.
  temp.Write("Analytics", "a file where the folder should be");
  engine::NativeDataFolder folder(temp.root().string());
  SdkCallLog record(&folder, "AppMetrica.jsonl");
  record.Write({{"call", "ReportEvent"}});
  // The failure is logged and not thrown: Write returns normally and leaves exactly one line
  // naming the record.
  EXPECT_EQ(test_support::ErrorsWith(log, "SDK stand-in record Analytics/AppMetrica.jsonl: ").size(), 1u);
  // There is no fixture here to restore the global echo. The check above is an EXPECT, which
  // carries on after a failure, so this line is still reached.
  engine::Log::SetEchoToStderr(true);
}

// The error is the start of the expected message, not all of it.
struct SettingsCase {
  const char* text;
  std::optional<std::string> error;  // none: accepted
};

TEST(AnalyticsSdkStandIn, TheTuningFileIsCheckedStrictly) {
  // Besides the accepted files, the cases are a root that is not an object, an unlisted status
  // name, a negative delay, a fraction where a count belongs, a misspelled member and text that is
  // cut short. Each refusal names the file first and then, where there is one, the member.
  const std::vector<SettingsCase> cases = {
      {R"({})", std::nullopt},
      {R"({"dependencyStatus":"UnavailableMissing","dependencyCheckSeconds":0,"socialInitFailures":3})",
       std::nullopt},
      {R"([])", "AnalyticsSdk.json: analytics SDK settings: expected a JSON object"},
      {R"({"dependencyStatus":"Missing"})",
       "AnalyticsSdk.json: analytics SDK settings: dependencyStatus: expected one of Available, "
       "UnavailableDisabled"},
      {R"({"dependencyCheckSeconds":-1})",
       "AnalyticsSdk.json: analytics SDK settings: dependencyCheckSeconds: expected a number of seconds from "
       "0 to 3600"},
      {R"({"socialInitFailures":1.5})",
       "AnalyticsSdk.json: analytics SDK settings: socialInitFailures: expected a whole number"},
      {R"({"socialInitFailure":1})",
       "AnalyticsSdk.json: analytics SDK settings: socialInitFailure: unknown setting"},
      {R"({"dependencyStatus":)", "AnalyticsSdk.json: not valid JSON"},
  };
  engine::Engine engine(MILLINER_SOURCE_DIR "/assets");
  for (const SettingsCase& c : cases) {
    SCOPED_TRACE(c.text);
    test_support::TempFolder temp("analytics-settings");
    temp.Write("AnalyticsSdk.json", c.text);
    engine::NativeDataFolder folder(temp.root().string());
    try {
      auto standIns = StandInServices::ForRun(engine, folder, {});
      // Reached when ForRun did not throw, which is right just for the cases without an error.
      EXPECT_FALSE(c.error.has_value()) << "accepted";
    } catch (const std::runtime_error& e) {
      // Must be an ASSERT, because the next line dereferences the optional.
      ASSERT_TRUE(c.error.has_value()) << e.what();
      // rfind from position 0 returns 0 exactly when the message starts with the expected text.
      // What follows it, such as the parser's own detail, is left open.
      EXPECT_EQ(std::string(e.what()).rfind(*c.error, 0), 0u) << e.what();
    }
  }
  engine.Shutdown();
}

TEST(AnalyticsSdkStandIn, TheRunsStandInsFollowTheTuningFileAndTheFrames) {
  test_support::TempFolder temp("analytics-run");
  temp.Write("AnalyticsSdk.json",
             R"({"dependencyStatus":"UnavailableDisabled","dependencyCheckSeconds":0.1})");
  engine::NativeDataFolder folder(temp.root().string());
  engine::Engine engine(MILLINER_SOURCE_DIR "/assets");
  {
    auto standIns = StandInServices::ForRun(engine, folder, {});
    // Optional, so that no answer yet differs from every status.
    std::optional<DependencyStatus> answer;
    bool isSocialDone = false;
    standIns->analyticsSdk().CheckAndFixDependenciesAsync([&](DependencyStatus s) { answer = s; });
    standIns->socialSdk().Init([&] { isSocialDone = true; });
    // The first frame is 0.05 s: enough for the social SDK, which waits for a frame and not for a
    // delay, but short of the 0.1 s check.
    engine.Frame(0.05f, {});
    EXPECT_TRUE(isSocialDone) << "the social SDK completes at the next frame";
    EXPECT_FALSE(answer.has_value());
    engine.Frame(0.05f, {});
    // The third frame takes the time to 0.15 s, so the result does not hang on whether 0.05 + 0.05
    // counts as having reached 0.1.
    engine.Frame(0.05f, {});
    EXPECT_EQ(answer, DependencyStatus::UnavailableDisabled);
  }
  engine.Shutdown();
  // One line for the call and one for its answer.
  EXPECT_EQ(Lines(temp, "Firebase.jsonl").size(), 2u);
}

}  // namespace
