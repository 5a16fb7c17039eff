// The analytics fan-out as the installer wires it, over scripted SDKs: the networks' order, the
// common parameters, each network's conversion and buffering, the SDKs' readiness and failures.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "app/base/MonoEventsBroadcaster.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/core/UtcClock.h"
#include "engine/di/BindingBuilder.h"
#include "engine/di/Context.h"
#include "engine/platform/NativeDataFolder.h"
#include "integration/BuildSettings.h"
#include "integration/analytics/AnalyticsData.h"
#include "integration/analytics/AnalyticsInstaller.h"
#include "integration/analytics/AnalyticsNames.h"
#include "integration/analytics/AnalyticsService.h"
#include "integration/analytics/EventBuffer.h"
#include "integration/analytics/EventFlusher.h"
#include "integration/analytics/GameAnalytics.h"
#include "integration/services/IAnalyticsSdk.h"
#include "integration/services/IAppMetricsSdk.h"
#include "integration/services/IAttributionSdk.h"
#include "integration/services/ISocialSdk.h"
#include "persistence/DataContainer.h"
#include "tests/support/ErrorLines.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TraceReader.h"

namespace {

using namespace Integration::Scripts::Analytics;
using namespace Integration::Services;

// A whole second, so expected timestamps come out exact: START_SECONDS * 1000 is 1'800'000'000'000
// ms. That product is far beyond 32 bits, hence the 64-bit type.
constexpr std::int64_t START_SECONDS = 1'800'000'000;

// What an SDK received: "<network> <event>" and the parameters it got.
struct Received {
  // Tests compare this text as a whole or by its leading network name, so the prefix must stay the
  // first word.
  std::string what;
  ParameterMap parameters;
};

// Keeps the readiness callbacks instead of answering them, so a test picks the moment and the
// status through Answer. The journal pointer must be set before an event arrives, because LogEvent
// uses it unchecked.
struct FakeAnalyticsSdk : IAnalyticsSdk {
  std::vector<Received>* journal = nullptr;
  std::vector<std::function<void(DependencyStatus)>> checks;
  // The typed lists live here because a Received holds only a ParameterMap. The journal entry for
  // the same event therefore carries an empty map and proves only name and order.
  std::vector<std::vector<AnalyticsParameter>> logged;
  bool isLogFailing = false;

  void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> onComplete) override {
    checks.push_back(std::move(onComplete));
  }
  void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) override {
    // Throws before anything is recorded, so a refused event shows up in neither logged nor the
    // journal.
    if (isLogFailing) throw std::runtime_error("sdk refused " + name);
    logged.push_back(parameters);
    journal->push_back({"Firebase " + name, {}});
  }
  void Answer(DependencyStatus status) {
    // The list is taken out before the calls, so a callback that asks for another check adds to
    // the emptied member and not to the vector being walked. A moved-from vector has no promised
    // content, which is why it is cleared as well.
    auto pending = std::move(checks);
    checks.clear();
    for (auto& onComplete : pending) onComplete(status);
  }
};

// Journals Init and ActivateApp next to the events, so tests can check that activation comes
// before replayed events. Init finishes only when a test calls CompleteInit.
struct FakeSocialSdk : ISocialSdk {
  std::vector<Received>* journal = nullptr;
  bool isInitialized = false;
  std::vector<std::function<void()>> inits;

  bool IsInitialized() const override { return isInitialized; }
  void Init(std::function<void()> onInitComplete) override {
    journal->push_back({"Facebook Init", {}});
    inits.push_back(std::move(onInitComplete));
  }
  void ActivateApp() override { journal->push_back({"Facebook ActivateApp", {}}); }
  void LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                   const ParameterMap& parameters) override {
    // Checked on each call: the fan-out passes no value to sum, so a number among the parameters
    // must not end up here.
    EXPECT_FALSE(valueToSum.has_value());
    journal->push_back({"Facebook " + name, parameters});
  }
  void CompleteInit(bool succeeds) {
    // The flag changes before the callbacks run. They take no argument, so IsInitialized is the
    // only way for the receiver to tell success from failure.
    isInitialized = succeeds;
    auto pending = std::move(inits);
    inits.clear();
    for (auto& onInitComplete : pending) onInitComplete();
  }
};

struct FakeAppMetricsSdk : IAppMetricsSdk {
  std::vector<Received>* journal = nullptr;
  void ReportEvent(const std::string& name, const ParameterMap& parameters) override {
    journal->push_back({"AppMetrica " + name, parameters});
  }
};

// Writes to its own list and not to the shared journal, so its start-up calls never appear in the
// event order the other tests compare.
struct FakeAttributionSdk : IAttributionSdk {
  std::vector<std::string> calls;
  void SetDeveloperKey(const std::string& key) override { calls.push_back("SetDeveloperKey " + key); }
  void SetIsDebug(bool isDebug) override {
    calls.push_back(std::string("SetIsDebug ") + (isDebug ? "1" : "0"));
  }
  void SetAppId(const std::string& appId) override { calls.push_back("SetAppId " + appId); }
  void Start(const std::string& key, const std::string& callbackObjectName) override {
    calls.push_back("Start " + key + " " + callbackObjectName);
  }
};

// The project context's part that analytics needs, with the four SDKs scripted.
struct FanOut : ::testing::Test {
  FanOut() {
    engine::Log::SetEchoToStderr(false);
    clock.StartAt(engine::UtcClock::TimePoint(std::chrono::seconds(START_SECONDS)));
    // Must come before service().Init() below, which already makes the social fake write "Facebook
    // Init" to the journal.
    firebase.journal = social.journal = metrics.journal = &journal;
    context.Bind<engine::DataFolder>().FromInstance(folder);
    context.Bind<engine::UtcClock>().FromInstance(clock);
    context.Bind<VarnelCommon::SaveSystem::DataContainer>().AsSingle();
    context.Bind<Core::MonoEventsBroadcaster>().FromInstance(broadcaster);
    context.Bind<EventFlusher>().AsTransient();
    // The social and analytics SDKs become ready at different moments, and one replaying its held
    // events must not use up those of the other.
    context.Bind<EventBuffer>().AsTransient();
    context.Bind<IAnalyticsSdk>().FromInstance(firebase);
    context.Bind<ISocialSdk>().FromInstance(social);
    context.Bind<IAppMetricsSdk>().FromInstance(metrics);
    context.Bind<IAttributionSdk>().FromInstance(attribution);
    context.Install(installer);
    context.Start();
    // Each test therefore begins with one "Facebook Init" in the journal, one unanswered
    // dependency check and four attribution calls.
    service().Init();
  }
  ~FanOut() override {
    // Disposed in the destructor body, while the members the context refers to still exist. The
    // echo is turned back on afterwards because the switch is static and would otherwise stay off
    // for later tests.
    context.Dispose();
    engine::Log::SetEchoToStderr(true);
  }

  IAnalyticsService& service() { return context.Resolve<IAnalyticsService>(); }
  AnalyticsData& data() {
    return context.Resolve<VarnelCommon::SaveSystem::DataContainer>().GetData<AnalyticsData>();
  }
  // Both buffering SDKs report ready.
  void MakeReady() {
    social.CompleteInit(true);
    firebase.Answer(DependencyStatus::Available);
    // Drops "Facebook Init", "Facebook ActivateApp" and replayed events, so index 0 is the test's
    // own first event. The analytics fake's logged list is not cleared.
    journal.clear();
  }
  std::vector<std::string> What() const {
    std::vector<std::string> what;
    for (const Received& r : journal) what.push_back(r.what);
    return what;
  }

  engine::LogCapture log;
  test_support::TempFolder temp{"analytics"};
  engine::NativeDataFolder folder{temp.root().string()};
  engine::UtcClock clock;
  Core::MonoEventsBroadcaster broadcaster;
  std::vector<Received> journal;
  FakeAnalyticsSdk firebase;
  FakeSocialSdk social;
  FakeAppMetricsSdk metrics;
  FakeAttributionSdk attribution;
  AnalyticsInstaller installer;
  engine::di::Context context{"Project"};
};

TEST_F(FanOut, AnEventWithoutParametersReachesEveryNetworkInOrderWithTheThreeCommonOnes) {
  MakeReady();
  // The half second tells the two units apart: the timestamp gains 12'500 ms, while the seconds in
  // game are cut to 12, not rounded to 13.
  clock.Advance(12.5);
  service().Track(Events::SessionStart, nullptr);

  ASSERT_EQ(What(), (std::vector<std::string>{"AppMetrica session_start", "Facebook session_start",
                                              "Firebase session_start"}));
  // Listed in the order the parameters are added, since the loop below walks both maps side by
  // side and checks names by position.
  const ParameterMap expected = {{Parameters::EventTimestamp, std::int64_t{START_SECONDS * 1000 + 12'500}},
                                 {Parameters::SessionId, std::int32_t{0}},
                                 {Parameters::SecInGame, std::int32_t{12}}};
  for (const Received& r : journal) {
    if (r.what.rfind("Firebase", 0) == 0) continue;  // typed list, checked below
    ASSERT_EQ(r.parameters.Size(), 3u) << r.what;
    auto it = r.parameters.begin();
    for (const auto& [name, value] : expected) {
      EXPECT_EQ(it->first, name) << r.what;
      // The values are variants, so an int32 zero and an int64 zero compare unequal. A widened
      // session id would fail here.
      EXPECT_EQ(it->second, value) << r.what << " " << name << " keeps its exact type";
      ++it;
    }
  }
  ASSERT_EQ(firebase.logged.size(), 1u);
  ASSERT_EQ(firebase.logged[0].size(), 3u);
  EXPECT_EQ(firebase.logged[0][1].name, Parameters::SessionId);
  // The map carries the session id as int32, but the analytics SDK's integer type is int64.
  // std::get throws if the value was passed on as another type.
  EXPECT_EQ(std::get<std::int64_t>(firebase.logged[0][1].value), 0);
  // The four calls come from Init in the fixture, so a fifth would mean that the event was
  // forwarded.
  EXPECT_EQ(attribution.calls.size(), 4u) << "attribution is started once and sent nothing";
}

TEST_F(FanOut, CommonParametersReplaceTheCallersInTheSharedMap) {
  MakeReady();
  // Changes the container's own record, which the common parameters are read from when an event is
  // tracked.
  data()._sessionId = 3;
  EventParameters mine = MakeParameters(
      {{Parameters::Placement, std::string("main_screen")}, {Parameters::SessionId, std::int32_t{99}}});
  service().Track("ad_shown", mine);

  // Two entries went in and three common ones were added, but session_id was already there: 2 + 3
  // - 1 = 4.
  ASSERT_EQ(mine->Size(), 4u) << "the caller's own map was filled, not a copy";
  EXPECT_EQ(*mine->Find(Parameters::SessionId), ParameterValue(std::int32_t{3}));
  EXPECT_EQ(*mine->Find(Parameters::Placement), ParameterValue(std::string("main_screen")));
  // The session id was overwritten in place from 99 to 3 and the timestamp and seconds were
  // appended, so placement is still first.
  EXPECT_EQ(mine->begin()->first, Parameters::Placement) << "a replaced value keeps its place";
  EXPECT_EQ(*journal.at(0).parameters.Find(Parameters::SessionId), ParameterValue(std::int32_t{3}));
}

TEST_F(FanOut, SessionEndIsStampedWithThePreviousSessionsEnd) {
  MakeReady();
  // Lies well before the clock's start, so the stored end cannot be mistaken for the current time.
  data()._endSessionTimeMillis = 1'700'000'000'123;
  service().Track(Events::SessionEnd, nullptr);
  service().Track(Events::SessionStart, nullptr);
  EXPECT_EQ(*journal.at(0).parameters.Find(Parameters::EventTimestamp),
            ParameterValue(std::int64_t{1'700'000'000'123}));
  // Three networks record each event, so entries 0 to 2 are the session end and entry 3 is the
  // first of the session start. That one takes the clock's time, which has not moved.
  EXPECT_EQ(*journal.at(3).parameters.Find(Parameters::EventTimestamp),
            ParameterValue(std::int64_t{START_SECONDS * 1000}));
}

// What the analytics SDK receives for one parameter value; the app-metrics SDK gets it unchanged.
struct ConversionCase {
  const char* name;
  ParameterValue value;
  // Holds just the three types the analytics SDK accepts. The expected type is part of the check,
  // as variants holding different types are unequal.
  std::optional<std::variant<std::string, std::int64_t, double>> sent;  // none: dropped
};

TEST_F(FanOut, TheAnalyticsSdkGetsTypedParametersAndTheOthersTheMapUnchanged) {
  // The values survive widening exactly: 0.5 is the same number as float and double, and 1 << 40
  // (1'099'511'627'776) would not fit an int32. Bool and null have no counterpart in the typed
  // list and are left out without failing the event.
  const std::vector<ConversionCase> cases = {
      {"text", std::string("abc"), std::string("abc")},
      {"int32 widened", std::int32_t{7}, std::int64_t{7}},
      {"int64 kept", std::int64_t{1} << 40, std::int64_t{1} << 40},
      {"float widened", 0.5f, 0.5},
      {"double kept", 0.25, 0.25},
      {"bool dropped", true, std::nullopt},
      {"null dropped", std::monostate{}, std::nullopt},
  };
  MakeReady();
  for (const ConversionCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Both records are emptied for each case, because the checks below address entries by fixed
    // index.
    journal.clear();
    firebase.logged.clear();
    service().Track("custom", MakeParameters({{"value", c.value}}));
    ASSERT_EQ(firebase.logged.size(), 1u);
    const std::vector<AnalyticsParameter>& typed = firebase.logged[0];
    // A carried value gives 1 + 3 = 4 entries and a dropped one leaves 3. The caller's value was
    // in the map before the common ones were added, so it is found at index 0.
    ASSERT_EQ(typed.size(), c.sent ? 4u : 3u) << "the three common ones plus the value, if carried";
    if (c.sent) {
      EXPECT_EQ(typed[0].name, "value");
      EXPECT_EQ(typed[0].value, *c.sent);
    }
    // Entry 0 is AppMetrica and entry 1 is Facebook, following the networks' order. Even the bool
    // and the null arrive there with their type intact.
    EXPECT_EQ(*journal.at(0).parameters.Find("value"), c.value) << "app metrics";
    EXPECT_EQ(*journal.at(1).parameters.Find("value"), c.value) << "social";
  }
}

TEST_F(FanOut, EventsBeforeReadinessAreHeldAndReplayedInOrderOnce) {
  // The fixture has already run Init. The dependency check started there is not journaled, so the
  // social Init stands alone.
  EXPECT_EQ(What(), (std::vector<std::string>{"Facebook Init"})) << "Init starts the social SDK";
  journal.clear();
  service().Track("first", nullptr);
  service().Track("second", nullptr);
  // AppMetrica has no readiness step and gets both events at once, while the other two networks
  // hold them.
  EXPECT_EQ(What(), (std::vector<std::string>{"AppMetrica first", "AppMetrica second"}));

  journal.clear();
  social.CompleteInit(true);
  // Activation comes first, then the held events in the order they were tracked. Firebase still
  // waits, which shows that the two networks do not share a queue.
  EXPECT_EQ(What(), (std::vector<std::string>{"Facebook ActivateApp", "Facebook first", "Facebook second"}));
  journal.clear();
  firebase.Answer(DependencyStatus::Available);
  EXPECT_EQ(What(), (std::vector<std::string>{"Firebase first", "Firebase second"}));

  journal.clear();
  // If a buffer were not emptied by its replay, or buffering stayed on, "first" and "second" would
  // turn up again or "third" would be missing.
  service().Track("third", nullptr);
  EXPECT_EQ(What(), (std::vector<std::string>{"AppMetrica third", "Facebook third", "Firebase third"}))
      << "sent directly from now on, nothing replayed twice";
  EXPECT_TRUE(test_support::ErrorsWith(log).empty());
}

TEST_F(FanOut, UnavailableDependenciesWriteOneErrorLineAndHoldEventsForTheRun) {
  social.CompleteInit(true);
  // The social SDK is ready by now and gets this event directly. Only the analytics network holds
  // it.
  service().Track("held", nullptr);
  firebase.Answer(DependencyStatus::UnavailableMissing);
  // Tracked after the negative answer: it is held like the one before, and no second error line is
  // written for it.
  service().Track("held too", nullptr);
  EXPECT_TRUE(firebase.logged.empty());
  EXPECT_EQ(test_support::ErrorsWith(log),
            (std::vector<std::string>{"Could not resolve all Firebase dependencies: UnavailableMissing"}));
  EXPECT_EQ(What().back(), "Facebook held too") << "the other networks go on";
}

// The network catches its SDK's exception and logs the message, unlike a network that itself
// throws, which ends the fan-out.
TEST_F(FanOut, AnAnalyticsSdkFailureIsLoggedAndStaysInsideItsNetwork) {
  MakeReady();
  firebase.isLogFailing = true;
  EXPECT_NO_THROW(service().Track("refused", nullptr));
  EXPECT_EQ(test_support::ErrorsWith(log), (std::vector<std::string>{"sdk refused refused"}));
  // Firebase comes last in the order and its fake throws before journaling, so only the two
  // earlier networks appear.
  EXPECT_EQ(What(), (std::vector<std::string>{"AppMetrica refused", "Facebook refused"}));
}

TEST_F(FanOut, AFailedSocialInitialisationIsRetriedAtEveryResume) {
  journal.clear();
  service().Track("held", nullptr);
  // The callback runs, but IsInitialized stays false. That is what makes the network log an error
  // and keep the held event.
  social.CompleteInit(false);
  EXPECT_EQ(test_support::ErrorsWith(log), (std::vector<std::string>{"Failed initialize fb sdk"}));

  journal.clear();
  // The argument is true for a pause and false for a resume.
  broadcaster.ApplicationPause.Invoke(true);
  EXPECT_TRUE(What().empty()) << "a pause does nothing";
  broadcaster.ApplicationPause.Invoke(false);
  EXPECT_EQ(What(), (std::vector<std::string>{"Facebook Init"})) << "a resume retries";
  social.CompleteInit(true);
  // The journal was not cleared after the retry, so its Init is still the first entry. The event
  // held since before the failure goes out once activation is done.
  EXPECT_EQ(What(), (std::vector<std::string>{"Facebook Init", "Facebook ActivateApp", "Facebook held"}));

  journal.clear();
  // The SDK now reports itself initialised, so the resume neither starts it again nor replays
  // "held".
  broadcaster.ApplicationPause.Invoke(false);
  EXPECT_EQ(What(), (std::vector<std::string>{"Facebook ActivateApp"}))
      << "a resume once initialised activates";
}

TEST_F(FanOut, AttributionIsStartedOnceWithTheBuildSettingsAndForwardsNothing) {
  const std::string key = Integration::BuildSettings::ATTRIBUTION_DEVELOPER_KEY;
  // The order is part of the check: key, debug switch and app id are set before Start.
  EXPECT_EQ(attribution.calls,
            (std::vector<std::string>{
                "SetDeveloperKey " + key,
                std::string("SetIsDebug ") + (Integration::BuildSettings::IS_DEVELOPMENT_BUILD ? "1" : "0"),
                std::string("SetAppId ") + Integration::BuildSettings::PACKAGE_ID,
                "Start " + key + " " + Integration::BuildSettings::ATTRIBUTION_CALLBACK_OBJECT}));
  MakeReady();
  service().Track(Events::SessionStart, MakeParameters({{"flag", true}}));
  EXPECT_EQ(attribution.calls.size(), 4u);
  // With a start position of 0, rfind can match only at the beginning, so this tests for a prefix.
  for (const Received& r : journal) EXPECT_NE(r.what.rfind("AppsFlyer", 0), 0u);
}

TEST_F(FanOut, EveryEventAnSdkReceivesIsTracedAfterItsNetworksConversion) {
  const auto path = temp.Path("trace.jsonl");
  std::string error;
  // Opened after the fixture's Init and before the first event, so the trace covers the event's
  // whole way through the networks.
  ASSERT_TRUE(engine::Trace::Open(path.string(), &error)) << error;
  // One value of each kind: the bool is dropped by the typed conversion, while 0.5 is carried and
  // reads back from JSON exactly.
  service().Track("held", MakeParameters({{"flag", true}, {"ratio", 0.5f}}));
  MakeReady();  // the held event reaches the social and analytics SDKs now
  // Closed before reading, so the lines written so far are complete in the file.
  engine::Trace::Close();

  std::vector<nlohmann::json> lines = test_support::LinesOfKind(test_support::ReadTrace(path), "analytics");
  // One event gives three lines, written at different times: AppMetrica's at the Track call,
  // Facebook's and Firebase's during MakeReady. A line is written when the SDK gets the event, not
  // when the event is buffered.
  ASSERT_EQ(lines.size(), 3u);
  const nlohmann::json common = {
      {"event_timestamp", START_SECONDS * 1000}, {"session_id", 0}, {"secs_in_game", 0}};
  nlohmann::json full = {{"flag", true}, {"ratio", 0.5}};
  full.update(common);
  // The flag is missing because the trace shows what the SDK received after conversion, not what
  // the caller passed.
  nlohmann::json typed = {{"ratio", 0.5}};
  typed.update(common);
  const std::vector<std::pair<std::string, nlohmann::json>> expected = {
      {"AppMetrica", full}, {"Facebook", full}, {"Firebase", typed}};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(lines[i]["network"], expected[i].first);
    EXPECT_EQ(lines[i]["event"], "held");
    EXPECT_EQ(lines[i]["params"], expected[i].second) << expected[i].first;
  }
}

// A network that records the events it gets, or throws.
struct ScriptedNetwork : IAnalyticsNetwork {
  std::vector<std::string>* calls = nullptr;
  std::string name;
  bool isThrowing = false;
  void Init() override { calls->push_back(name + " Init"); }
  void Track(const std::string& eventName, EventParameters) override {
    // Throws before recording, so the failing call leaves no entry of its own.
    if (isThrowing) throw std::runtime_error(name + " broke");
    calls->push_back(name + " " + eventName);
  }
};

TEST_F(FanOut, ANetworkThatThrowsStopsTheFanOutAndReachesTheCaller) {
  std::vector<std::string> calls;
  ScriptedNetwork first, broken, last;
  first.calls = broken.calls = last.calls = &calls;
  first.name = "first";
  broken.name = "broken";
  last.name = "last";
  broken.isThrowing = true;
  // Built by hand over scripted networks, bypassing the installer. It is given plain pointers, so
  // the networks are declared before it and outlive it.
  AnalyticsService fanOut({&first, &broken, &last}, context.Resolve<CommonParametersProvider>());
  fanOut.Init();
  EXPECT_THROW(fanOut.Track("event", nullptr), std::runtime_error);
  // Init reached the three networks, but the event only the first: "broken" threw and "last" was
  // not called. A network that must not disturb the others has to catch its SDK's errors itself.
  EXPECT_EQ(calls, (std::vector<std::string>{"first Init", "broken Init", "last Init", "first event"}));
}

// Leaves out one of the four SDK bindings per pass. The fakes get no journal here, so the test
// must not get as far as initialising the networks.
TEST(AnalyticsInstaller, AnUnboundSdkRoleIsTheContainersMissingBindingNamingIt) {
  const char* const roles[] = {"Integration::Services::IAnalyticsSdk", "Integration::Services::ISocialSdk",
                               "Integration::Services::IAppMetricsSdk",
                               "Integration::Services::IAttributionSdk"};
  test_support::TempFolder temp("analytics-roles");
  engine::NativeDataFolder folder(temp.root().string());
  engine::UtcClock clock;
  Core::MonoEventsBroadcaster broadcaster;
  FakeAnalyticsSdk firebase;
  FakeSocialSdk social;
  FakeAppMetricsSdk metrics;
  FakeAttributionSdk attribution;
  for (const char* left : roles) {
    SCOPED_TRACE(left);
    const std::string role = left;
    // A fresh context for each pass, so that exactly one role is missing and the error can only be
    // about that one.
    engine::di::Context context("Project");
    context.Bind<engine::DataFolder>().FromInstance(folder);
    context.Bind<engine::UtcClock>().FromInstance(clock);
    context.Bind<VarnelCommon::SaveSystem::DataContainer>().AsSingle();
    context.Bind<Core::MonoEventsBroadcaster>().FromInstance(broadcaster);
    context.Bind<EventFlusher>().AsTransient();
    context.Bind<EventBuffer>().AsTransient();
    if (role != roles[0]) context.Bind<IAnalyticsSdk>().FromInstance(firebase);
    if (role != roles[1]) context.Bind<ISocialSdk>().FromInstance(social);
    if (role != roles[2]) context.Bind<IAppMetricsSdk>().FromInstance(metrics);
    if (role != roles[3]) context.Bind<IAttributionSdk>().FromInstance(attribution);
    AnalyticsInstaller installer;
    context.Install(installer);
    context.Start();
    try {
      // Installing and starting succeed with the gap. The error comes only when the networks are
      // needed to build GameAnalytics.
      context.Resolve<GameAnalytics>();
      ADD_FAILURE() << "no error without the binding";
    } catch (const engine::di::MissingBindingError& e) {
      EXPECT_NE(std::string(e.what()).find(role), std::string::npos) << e.what();
    }
    // Disposed while the installer still exists. The installer is declared after the context and
    // would be destroyed first at the end of the pass.
    context.Dispose();
  }
}

}  // namespace
