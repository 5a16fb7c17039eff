// Counting progress, paying rewards and announcing targets: the progress counters and the
// events logger over a real save container and wallet, the claim commands, the daily
// service's refresh on the game's clock, and the banner queue on a bare engine.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/common/FrameEventsBroadcaster.h"
#include "engine/anim/AnimTypes.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Text.h"
#include "modules/quests/achievements/AchievementProgressCounter.h"
#include "modules/quests/daily/DailyQuestProgressCounter.h"
#include "modules/quests/daily/DailyQuestService.h"
#include "modules/quests/daily/EventsLogger.h"
#include "modules/quests/rewards/ClaimCommands.h"
#include "modules/quests/rewards/QuestNotificationView.h"
#include "modules/quests/rewards/ShowNotificationCommand.h"
#include "modules/quests/windows/DailyQuestWindow.h"
#include "tests/modules/quests/QuestFixture.h"
#include "tests/support/ErrorLines.h"

namespace {

using namespace quest_test;
using namespace VarnelCommon::Quest::Scripts;
using Data::EventType;

// Drives quest progress from reported events to paid rewards and banners, with hand-built objects
// sharing one save container. A report goes through the logger to the achievement counter first
// and then to the daily one; a crossed target asks for a banner, and claims pay into the wallet.
// The records outlive the plain objects, so rebuilding those objects stands for a new run over old
// progress. Banners need engine frames to play, while the daily service moves only when its own
// clock is set and its own frame source is ticked. Frames are stepped by this fixed length, so
// timings repeat exactly.
constexpr float DT = 1.0f / 60;

// A bare engine with a banner whose "Appear" lasts 0.5 s, and every plain piece of the
// module built by hand over one save container.
struct Rig {
  // The controller name is a parameter so that a test can load one in which the banner's clip
  // cannot be found.
  explicit Rig(const char* bannerController = "BannerController")
      : engine(MILLINER_SOURCE_DIR "/tests/modules/quests/assets") {
    engine::Log::SetEchoToStderr(false);
    // The animation types are registered before the controller asset below is loaded.
    engine::anim::RegisterAnimTypes(engine.types());
    animators = std::make_unique<engine::anim::AnimatorSystem>(engine);
    engine::GameObject& object = engine.CreateObject("Banner", &engine.scenes().persistentScene(), true);
    banner = &object.AddComponent<QuestNotificationView>();
    banner->_animator = &object.AddComponent<engine::anim::Animator>();
    banner->_animator->SetController(
        &engine.resources().Load<engine::anim::AnimatorController>(bannerController));
    banner->_header = &engine.CreateObject("Header", nullptr, true).AddComponent<engine::ui::Text>();
    banner->_description =
        &engine.CreateObject("Description", nullptr, true).AddComponent<engine::ui::Text>();
    banner->_dailyIcon = &engine.CreateObject("DailyIcon");
    banner->_achievementIcon = &engine.CreateObject("AchievementIcon");
    engine::GameObject& windowObject = engine.CreateObject("DailyQuestWindow", nullptr, true);
    window = &windowObject.AddComponent<DailyQuestWindow>();

    // Daily quests 101 (adds, target 3, pays 30) and 102 (rewrites, target 5, pays 50) share one
    // kind. Quest 103 (target 2, pays 20) has the other kind and lists parameter 7. The numbers
    // expected in the tests follow from these, so changing one changes several tests.
    daily.RefreshInterval = 3600;
    daily.Categories = {Category(2, {{1, Task(101, EventType::TestType, {3}, {30})},
                                     {1, Task(102, EventType::TestType, {5}, {50}, true)},
                                     {1, Task(103, EventType::TestType1, {2}, {20}, false, {7})}})};
    // Three offers, with keys in the middle, so that walking through them shows both the order and
    // the choice of currency.
    daily.ExtraReward = {{"coins", 100}, {"keys", 2}, {"coins", 300}};
    // Achievement 1 has two stages, at 5 and 20, paying 15 and 40. Achievements 2 and 3 share a
    // kind: 2 rewrites its value and lists no parameter, 3 adds and counts parameter 7.
    achievements.TasksData = {Task(1, EventType::TestType, {5, 20}, {15, 40}),
                              Task(2, EventType::TestType1, {10}, {25}, true),
                              Task(3, EventType::TestType1, {2}, {5}, false, {7})};
    Build();
    // Records banners as they start (one follows another within a frame, so by their text).
    engine.onLateTick.Add([this] {
      // Read after the frame's updates, so the state and the texts belong together. The text
      // comparison matters when one "Appear" follows another with no other state seen between
      // them.
      bool isShowing = banner->_animator->GetCurrentAnimatorStateInfo(0).name == "Appear";
      std::string shown = banner->_header->text() + " | " + banner->_description->text();
      // back() is reached only when wasShowing is true, and by then at least one banner has been
      // stored, so the list cannot be empty there.
      if (isShowing && (!wasShowing || shown != banners.back())) banners.push_back(shown);
      wasShowing = isShowing;
    });
  }
  ~Rig() {
    // The engine shuts down while the save container, the command objects and this rig, which the
    // late-tick handler captures, are still alive. Members are destroyed only after this body.
    engine.Shutdown();
    engine::Log::SetEchoToStderr(true);
  }
  // The plain objects, again from scratch (a new run over the same records).
  void Build() {
    // The order follows the constructor arguments: each object takes references to ones built
    // above it. The banner, the configurations and the save container are kept, but the
    // notification command is new and has forgotten what it announced. That is how a later stage
    // of an already announced task can get its banner.
    notifications = std::make_unique<ShowNotificationCommand>(*banner);
    dailyProvider = std::make_unique<DailyQuestsDataProvider>(*saves.container, daily);
    achievementProvider = std::make_unique<AchievementDataProvider>(*saves.container);
    dailyCounter = std::make_unique<DailyQuestProgressCounter>(*notifications, *dailyProvider);
    achievementCounter = std::make_unique<AchievementProgressCounter>(*achievementProvider, *notifications);
    logger = std::make_unique<EventsLogger>(*dailyCounter, *achievementCounter, achievements, daily);
    gold = std::make_unique<GoldCurrencyMapper>(*saves.profile);
    keys = std::make_unique<KeysCurrencyMapper>(*saves.profile);
    mappers = std::make_unique<CurrencyMappersContainer>(*keys, *gold);
    content = std::make_unique<CurrencyContentMapper>(*mappers);
    claimAchievement = std::make_unique<ClaimAchievementRewardCommand>(*achievementProvider, *content);
    claimDaily = std::make_unique<ClaimDailyQuestRewardCommand>(*dailyProvider, *content);
    claimExtra = std::make_unique<ClaimExtraRewardCommand>(*dailyProvider, *content);
  }
  void Activate(std::vector<int> ids) {
    // Replaces the whole active set; each listed quest starts with a fresh record, unpaid and at
    // zero progress.
    saves.daily().ActiveQuests.Clear();
    for (int id : ids) saves.daily().ActiveQuests.Set(id, Data::QuestData{});
  }
  int Progress(int id) { return saves.daily().ActiveQuests.Get(id).Progress; }
  // Returns null until a report has counted for this achievement, so tests check the pointer
  // before reading through it.
  Data::AchievementData* Achievement(int id) { return achievementProvider->TryGetAchievement(id); }
  void Seconds(float s) {
    // Adding 0.5 rounds to the nearest whole frame, so a quotient just under a whole number does
    // not lose one: 0.2 s gives 12 frames and 0.5 s gives 30.
    for (int i = 0; i < static_cast<int>(s / DT + 0.5f); ++i) engine.Frame(DT, {});
  }

  // Members are destroyed in reverse order, so the engine goes last, after the animator system and
  // the objects that refer to its banner. The save container and the configurations likewise stand
  // before the providers, counters and commands that use them.
  engine::Engine engine;
  std::unique_ptr<engine::anim::AnimatorSystem> animators;
  QuestNotificationView* banner = nullptr;
  DailyQuestWindow* window = nullptr;
  Saves saves;
  Data::DailyQuestsConfig daily;
  Data::AchievementsConfig achievements;
  std::unique_ptr<ShowNotificationCommand> notifications;
  std::unique_ptr<DailyQuestsDataProvider> dailyProvider;
  std::unique_ptr<AchievementDataProvider> achievementProvider;
  std::unique_ptr<DailyQuestProgressCounter> dailyCounter;
  std::unique_ptr<AchievementProgressCounter> achievementCounter;
  std::unique_ptr<EventsLogger> logger;
  std::unique_ptr<GoldCurrencyMapper> gold;
  std::unique_ptr<KeysCurrencyMapper> keys;
  std::unique_ptr<CurrencyMappersContainer> mappers;
  std::unique_ptr<CurrencyContentMapper> content;
  std::unique_ptr<ClaimAchievementRewardCommand> claimAchievement;
  std::unique_ptr<ClaimDailyQuestRewardCommand> claimDaily;
  std::unique_ptr<ClaimExtraRewardCommand> claimExtra;
  std::vector<std::string> banners;
  // Whether the previous frame showed a banner; together with the last stored text it tells a new
  // banner from one still playing.
  bool wasShowing = false;
};

// Achievement 1 goes through both stages: 3 + 3 = 6 passes 5, then after the claim 19 + 1 reaches
// 20. No daily quest is active, so the recorded banners can come only from achievements.
TEST(AchievementProgress, StagesCountToTheirTargetsAndClaimsPayEachStageOnce) {
  Rig rig;
  EXPECT_EQ(rig.Achievement(1), nullptr) << "no record before the first report";
  rig.logger->LogEventWithValue(EventType::TestType, 3);
  ASSERT_NE(rig.Achievement(1), nullptr);
  EXPECT_EQ(rig.Achievement(1)->Value, 3);
  rig.logger->LogEventWithValue(EventType::TestType, 3);
  EXPECT_EQ(rig.Achievement(1)->Value, 6) << "a second report adds";
  rig.Seconds(0.2f);
  EXPECT_EQ(rig.banners, (std::vector<std::string>{"ACHIEVEMENT UNLOCKED | Do it 5 times"}));

  const Data::TaskData& task = rig.achievements.TasksData[0];
  // The claim pays the reward of the current stage, 15, moves the stage from 0 to 1 and sets the
  // value back to zero, dropping the surplus 1.
  rig.claimAchievement->Execute(task, {}, {});
  EXPECT_EQ(rig.saves.coins(), 15.0);
  EXPECT_EQ(rig.Achievement(1)->Stage, 1);
  EXPECT_EQ(rig.Achievement(1)->Value, 0) << "progress beyond the target is not carried over";

  // A new run: the stage-1 banner shows the stage's own target.
  rig.Seconds(1.0f);
  rig.Build();
  // Stops one short of the second target. The next report carries no value and counts as 1, which
  // makes the crossing exact.
  rig.logger->LogEventWithValue(EventType::TestType, 19);
  rig.Seconds(0.2f);
  EXPECT_EQ(rig.banners.size(), 1u) << "19 of 20";
  rig.logger->LogEvent(EventType::TestType);
  rig.Seconds(0.2f);
  ASSERT_EQ(rig.banners.size(), 2u);
  EXPECT_EQ(rig.banners[1], "ACHIEVEMENT UNLOCKED | Do it 20 times");
  rig.claimAchievement->Execute(task, {}, {});
  // The first claim's 15 plus the second stage's 40.
  EXPECT_EQ(rig.saves.coins(), 55.0);
  EXPECT_EQ(rig.Achievement(1)->Stage, 2) << "complete: the stage equals the stage count";
}

TEST(AchievementProgress, RewriteFollowsTheLastReportAndAnnouncesOncePerRun) {
  Rig rig;
  // Achievement 3 has the same kind and a target of only 2, but it lists a parameter, so these
  // reports must leave it alone. If they moved it, a second banner would appear below.
  for (int value : {10, 4, 12}) rig.logger->LogEventWithValue(EventType::TestType1, value);
  EXPECT_EQ(rig.Achievement(2)->Value, 12);
  // Time enough for three half-second banners, so a repeated announcement would have been recorded
  // by now.
  rig.Seconds(1.5f);
  EXPECT_EQ(rig.banners.size(), 1u) << "asked at 0 -> 10 and again at 4 -> 12; announced once";
}

TEST(DailyProgress, AddsOrRewritesOnlyActiveQuestsAndNotifiesWhenTheTargetIsCrossed) {
  Rig rig;
  // Quest 103 stays out, so the check at the end can show that a configured quest gets no record
  // merely by existing.
  rig.Activate({101, 102});
  struct Step {
    int value;
    int plain;    // progress of 101 (adds, target 3)
    int rewrite;  // progress of 102 (rewrites, target 5)
  };
  // The second step does the work: 101 jumps from 2 to 7 over its target 3, 102 goes from 2 to 5,
  // and achievement 1 passes 5 with the same total of 7. At the last step 102 rises from 1 to 6
  // and crosses its target again.
  for (Step s : {Step{2, 2, 2}, Step{5, 7, 5}, Step{1, 8, 1}, Step{6, 14, 6}}) {
    rig.logger->LogEventWithValue(EventType::TestType, s.value);
    EXPECT_EQ(rig.Progress(101), s.plain) << s.value;
    EXPECT_EQ(rig.Progress(102), s.rewrite) << s.value;
  }
  // Three banners need 1.5 s, so two seconds would also reveal a fourth. The achievement comes
  // first because the logger counts achievements before daily quests.
  rig.Seconds(2.0f);
  EXPECT_EQ(rig.banners, (std::vector<std::string>{"ACHIEVEMENT UNLOCKED | Do it 5 times",
                                                   "MISSION UNLOCKED | Do it 3 times",
                                                   "MISSION UNLOCKED | Do it 5 times"}))
      << "the rewriting quest's drop and rise is not announced again in this run";
  EXPECT_FALSE(rig.saves.daily().ActiveQuests.ContainsKey(103))
      << "configured but not active: nothing changes";
}

TEST(DailyProgress, ParameterisedReportsCountOnlyTriggersListingTheParameter) {
  Rig rig;
  rig.Activate({101, 103});
  // Both quest 103 and achievement 3 list only 7, so a report with 8 matches neither. The
  // achievement gets no record at all, not one holding zero.
  rig.logger->LogEventWithParameter(EventType::TestType1, 8);
  EXPECT_EQ(rig.Progress(103), 0);
  EXPECT_EQ(rig.Achievement(3), nullptr);
  rig.logger->LogEventWithParameter(EventType::TestType1, 7);
  EXPECT_EQ(rig.Progress(103), 1);
  EXPECT_EQ(rig.Achievement(3)->Value, 1);
  EXPECT_EQ(rig.Achievement(2), nullptr)
      << "a trigger without parameters never counts a parameterised report";
  // Quest 101 has this kind but lists no parameters, so the 7 finds nothing to match.
  rig.logger->LogEventWithParameter(EventType::TestType, 7);
  EXPECT_EQ(rig.Progress(101), 0) << "nor does another kind";
}

TEST(DailyProgress, AKindWithoutAchievementFailsBeforeCountingDailyQuests) {
  Rig rig;
  // The logger works on this same configuration object, so removing the entry takes effect without
  // a rebuild. The two achievements left are both of the other kind.
  rig.achievements.TasksData.erase(rig.achievements.TasksData.begin());  // no TestType achievement left
  rig.Activate({101});
  EXPECT_THROW(rig.logger->LogEvent(EventType::TestType), std::runtime_error);
  // The failure comes before the daily counter is reached, so a failed report leaves no daily
  // progress behind.
  EXPECT_EQ(rig.Progress(101), 0);
}

TEST(QuestClaims, EachRewardIsPaidOnceAndTheExtraRewardsComeInTurn) {
  Rig rig;
  rig.Activate({101, 102});
  // The quest is at 0 of 3 and its claim still pays. The command goes by whether the quest is
  // active and unpaid; the target plays no part in it.
  const Data::TaskData& quest = rig.daily.GetTaskById(101);
  rig.claimDaily->Execute(quest, {}, {});
  rig.claimDaily->Execute(quest, {}, {});
  EXPECT_EQ(rig.saves.coins(), 30.0) << "the same quest twice pays once";
  rig.claimDaily->Execute(rig.daily.GetTaskById(103), {}, {});
  EXPECT_EQ(rig.saves.coins(), 30.0) << "a quest that is not active pays nothing";

  // Four periods: the offer moves 0, 1, 2, 0 and a second claim in a period pays nothing.
  std::vector<int> steps;
  // The offers pay 100 coins, 2 keys, 300 coins and then 100 coins again, because the step wraps
  // after the third. With the 30 from the daily quest that makes 530 coins.
  for (int period = 0; period < 4; ++period) {
    rig.saves.daily().GettingExtraReward = false;  // what a refresh does
    // Read before claiming, since the first claim moves the step. The second claim names the same
    // offer again and is turned away by the flag that the first one set.
    int step = rig.saves.daily().ExtraRewardStep;
    steps.push_back(step);
    rig.claimExtra->Execute(rig.daily.ExtraReward[static_cast<std::size_t>(step)], {}, {});
    rig.claimExtra->Execute(rig.daily.ExtraReward[static_cast<std::size_t>(step)], {}, {});
  }
  EXPECT_EQ(steps, (std::vector<int>{0, 1, 2, 0}));
  EXPECT_EQ(rig.saves.coins(), 30.0 + 100 + 300 + 100);
  EXPECT_EQ(rig.saves.profile->GetCurrencyCount("keys"), 2.0);
}

TEST(QuestClaims, AnUnknownCurrencyFailsNamingItAfterTheClaimIsRecorded) {
  Rig rig;
  // Changing the configuration in place is enough: the commands receive the task from it and look
  // up the currency only when they pay.
  rig.daily.Categories[0].Items[0].TaskData.RewardData[0].Type = "gems";
  rig.achievements.TasksData[0].RewardData[0].Type = "gems";
  rig.Activate({101});
  // Caught by hand and not with EXPECT_THROW because the message is checked too: it has to name
  // the currency that has no mapper.
  try {
    rig.claimDaily->Execute(rig.daily.GetTaskById(101), {}, {});
    ADD_FAILURE() << "no failure";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "not found mapper from : gems");
  }
  // The two claims differ in order. A daily quest is marked first and paid afterwards, so a failed
  // payment leaves the mark; an achievement is paid first, so a failure leaves its stage where it
  // was.
  EXPECT_TRUE(rig.saves.daily().ActiveQuests.Get(101).GettingReward)
      << "the daily quest stays marked as paid";
  // Brings achievement 1 exactly to its first target, so that the claim fails over the currency
  // and not for want of a record.
  rig.logger->LogEventWithValue(EventType::TestType, 5);
  EXPECT_THROW(rig.claimAchievement->Execute(rig.achievements.TasksData[0], {}, {}), std::runtime_error);
  EXPECT_EQ(rig.Achievement(1)->Stage, 0) << "the achievement's stage is not advanced";
  // Achievement 2 pays in ordinary coins, so this exception cannot come from the currency lookup.
  EXPECT_THROW(rig.claimAchievement->Execute(rig.achievements.TasksData[1], {}, {}), std::runtime_error)
      << "an achievement without progress has no record to claim";
}

TEST(QuestBanners, PlayInRequestOrderOneAtATimeAndEachTaskOnce) {
  Rig rig;
  // The last argument picks the stage whose target fills the text: stage 1 of achievement 1 gives
  // 20. The first request starts playing at once, before any frame has run, which is why the queue
  // and the icons can be checked right away.
  rig.notifications->ShowNotification(NotificationType::DailyQuest, rig.daily.GetTaskById(101), 0);
  rig.notifications->ShowNotification(NotificationType::Achievement, rig.achievements.TasksData[0], 1);
  rig.notifications->ShowNotification(NotificationType::DailyQuest, rig.daily.GetTaskById(101), 0);
  EXPECT_EQ(rig.notifications->queued(), 1u) << "one playing, one waiting, the repeat dropped";
  EXPECT_FALSE(rig.banner->_dailyIcon->activeSelf() == rig.banner->_achievementIcon->activeSelf());
  EXPECT_TRUE(rig.banner->_dailyIcon->activeSelf());
  rig.Seconds(0.3f);
  EXPECT_EQ(rig.banners.size(), 1u) << "the second waits for the first";
  // 0.8 s in all: the first banner ended near 0.5 s and the second is still playing.
  rig.Seconds(0.5f);
  EXPECT_EQ(rig.banners, (std::vector<std::string>{"MISSION UNLOCKED | Do it 3 times",
                                                   "ACHIEVEMENT UNLOCKED | Do it 20 times"}));
  EXPECT_TRUE(rig.banner->_achievementIcon->activeSelf());
  // At 1.3 s both half-second banners are over and the queue is empty, so the animator is back in
  // its idle state.
  rig.Seconds(0.5f);
  EXPECT_FALSE(rig.notifications->isPlaying());
  EXPECT_EQ(rig.banner->_animator->GetCurrentAnimatorStateInfo(0).name, "Empty");
  // The same task of the other kind is another announcement.
  rig.notifications->ShowNotification(NotificationType::Achievement, rig.daily.GetTaskById(101), 0);
  EXPECT_TRUE(rig.notifications->isPlaying());
}

TEST(QuestBanners, ABannerThatCannotPlayIsAnErrorLineAndTheNextStillComes) {
  Rig rig("BrokenBannerController");
  // Created after the rig, so the count below starts from the requests and leaves out anything
  // logged while the rig was built.
  engine::LogCapture log;
  rig.notifications->ShowNotification(NotificationType::DailyQuest, rig.daily.GetTaskById(101), 0);
  rig.notifications->ShowNotification(NotificationType::DailyQuest, rig.daily.GetTaskById(102), 0);
  // Twelve frames, less than one banner would normally last. Both requests are through by then
  // because a banner that fails takes no playing time.
  rig.Seconds(0.2f);
  EXPECT_EQ(test_support::ErrorsWith(log, "Not found clip : Appear in animator : Banner").size(), 2u);
  EXPECT_EQ(rig.banner->_description->text(), "Do it 5 times") << "the second banner was drawn";
  EXPECT_FALSE(rig.notifications->isPlaying()) << "the loop ended and will start again";
  // No frame runs between this request and the check, so the text shows that an idle command draws
  // a new request immediately.
  rig.notifications->ShowNotification(NotificationType::DailyQuest, rig.daily.GetTaskById(103), 0);
  EXPECT_EQ(rig.banner->_description->text(), "Do it 2 times");
}

// The service on a window that was never opened, its clock started at a chosen moment.
struct ServiceRig : Rig {
  ServiceRig() {
    // The base rig is complete by now, so the window, the configuration and the save container
    // exist. The clock gets its start time before the service that reads it is built.
    clock.StartAt(engine::UtcClock::TimePoint(std::chrono::seconds(NOW)));
    draw = std::make_unique<DailyTaskDataProvider>(daily);
    service = std::make_unique<DailyQuestService>(*draw, daily, frames, *window, *saves.container, clock);
  }
  // Sets the clock to an absolute time and then runs exactly one service frame. The engine's own
  // frames are not involved, so no time passes between two calls.
  void AdvanceTo(std::int64_t unix) {
    clock.StartAt(engine::UtcClock::TimePoint(std::chrono::seconds(unix)));
    frames.Tick();
  }
  // Start time in Unix seconds; the tests express their other moments as offsets from it.
  static constexpr std::int64_t NOW = 1800000000;
  // The clock and the frame source are declared before the service, so they are still there when
  // it is destroyed.
  engine::UtcClock clock;
  VarnelCommon::Common::FrameEventsBroadcaster frames;
  std::unique_ptr<DailyTaskDataProvider> draw;
  std::unique_ptr<DailyQuestService> service;
};

TEST(DailyQuestService, RefreshesOnTheFirstFrameThenExactlyWhenTheIntervalHasPassed) {
  ServiceRig rig;
  rig.frames.Tick();
  EXPECT_EQ(rig.saves.daily().ActiveQuests.Count(), 0u) << "nothing before Initialize";
  rig.service->Initialize();
  rig.frames.Tick();
  // One reference serves the whole test: a refresh changes the record in place and does not
  // replace it.
  Data::DailyQuestData& record = rig.saves.daily();
  ASSERT_EQ(record.ActiveQuests.Count(), 2u);
  EXPECT_EQ(record.RefreshTime, ServiceRig::NOW + 3600);

  // Which two of the three tasks are drawn is left open, so the test follows whichever comes
  // first.
  int first = record.ActiveQuests.begin()->first;
  // Marks the old set, so that the archive can be told from the new set, and gives the extra
  // reward a claimed state that the refresh has to clear.
  record.ActiveQuests.Get(first).Progress = 2;
  record.GettingExtraReward = true;
  record.ExtraRewardStep = 1;
  rig.AdvanceTo(ServiceRig::NOW + 3599);
  EXPECT_EQ(record.RefreshTime, ServiceRig::NOW + 3600) << "a second early: the set stays";
  EXPECT_EQ(record.ActiveQuests.Get(first).Progress, 2);
  rig.AdvanceTo(ServiceRig::NOW + 3600);
  EXPECT_EQ(record.RefreshTime, ServiceRig::NOW + 7200) << "due at the refresh time itself";
  EXPECT_EQ(record.ArchiveQuests.Get(first).Progress, 2) << "the old set is archived as it was";
  EXPECT_FALSE(record.GettingExtraReward);
  EXPECT_EQ(record.ExtraRewardStep, 1) << "the offer moves only with a claim";
  // Two of three tasks are drawn each time, so at least one id appears in both sets. It too must
  // start from zero while its old progress stays in the archive.
  for (const auto& entry : record.ActiveQuests) EXPECT_EQ(entry.second.Progress, 0);
  // Three days cover 72 missed periods of 3600 s. The next refresh time is the present plus one
  // interval, not the old time moved on step by step.
  rig.AdvanceTo(ServiceRig::NOW + 7200 + 86400 * 3);
  EXPECT_EQ(record.RefreshTime, ServiceRig::NOW + 7200 + 86400 * 3 + 3600)
      << "long closed: one refresh, the interval counted from then";

  // The frame source keeps ticking after this; thirty days later a service still listening would
  // have moved the refresh time.
  rig.service->Dispose();
  rig.AdvanceTo(ServiceRig::NOW + 86400 * 30);
  EXPECT_EQ(record.RefreshTime, ServiceRig::NOW + 7200 + 86400 * 3 + 3600) << "stopped with Dispose";
}

TEST(DailyQuestService, AConfigurationItCannotFillKeepsTheOldSetWithOneErrorLinePerPeriod) {
  ServiceRig rig;
  rig.service->Initialize();
  // The first set is drawn while the configuration is still good, so there is something to keep.
  rig.frames.Tick();
  std::vector<int> before;
  for (const auto& entry : rig.saves.daily().ActiveQuests) before.push_back(entry.first);
  rig.daily.Categories[0].Items[2].Weight = -5;
  rig.daily.Categories[0].Items[1].Weight = 0;  // only the first task can be reached: size 2 cannot be filled
  engine::LogCapture log;
  // The refresh is due here and fails, but the refresh time still moves one interval on. That is
  // why the tick a second later does not try again and adds no second error line.
  rig.AdvanceTo(ServiceRig::NOW + 3600);
  rig.AdvanceTo(ServiceRig::NOW + 3601);
  EXPECT_EQ(test_support::ErrorsWith(log, "Daily quests were not refreshed: Daily quests: Category 0").size(),
            1u);
  // Ids are compared in order, so a set that was partly replaced or merely reordered would fail as
  // well.
  std::vector<int> after;
  for (const auto& entry : rig.saves.daily().ActiveQuests) after.push_back(entry.first);
  EXPECT_EQ(after, before);
  EXPECT_EQ(rig.saves.daily().RefreshTime, ServiceRig::NOW + 7200);
}

}  // namespace
