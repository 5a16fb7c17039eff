// Both quest windows in the example scene (the program's own run on the null device): the
// daily rows' and the extra reward's three states, claims that switch a row at once, the
// countdown on the game's clock, a refresh while open, scrolling to the first claimable
// achievement, the last stage's "Completed", and rows reused from their pools.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "app/common/DateTimeExtensions.h"
#include "app/common/FrameEventsBroadcaster.h"
#include "engine/contexts/Contexts.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/di/Context.h"
#include "modules/quests/achievements/AchievementDataProvider.h"
#include "modules/quests/daily/DailyQuestsDataProvider.h"
#include "modules/quests/daily/IService.h"
#include "modules/quests/windows/AchievementItem.h"
#include "modules/quests/windows/AchievementsWindow.h"
#include "modules/quests/windows/DailyQuestItem.h"
#include "modules/quests/windows/DailyQuestWindow.h"
#include "modules/quests/windows/ExtraRewardContainer.h"
#include "modules/quests/windows/RowPools.h"
#include "persistence/BaseUserProfileModel.h"
#include "platform/headless/HeadlessBackend.h"
#include "program/GameRunner.h"
#include "tests/support/GameRun.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace VarnelCommon::Quest::Scripts;
using VarnelCommon::Common::Extensions::DateTimeExtensions;

// Runs the example quest scene headless and checks both windows through what a player would see
// and press: labels, shown pieces and button clicks. A test first edits the saved records, then
// opens a window, which draws its rows from them. Claims go back through the buttons into the same
// records and wallet, and checks made straight after a click prove that no further frame is
// needed. Steps that do need time, such as opening, counting down or scrolling, run a set number
// of frames of this length.
constexpr float DT = 1.0f / 60;
constexpr std::int64_t NOW = 1800000000;

// A missing reference counts as hidden. A piece that ought to be visible but was not assigned
// therefore turns the state into "mixed" instead of crashing the test.
bool Shown(const engine::GameObject* object) {
  return object != nullptr && object->activeSelf();
}
bool Shown(const engine::Component* component) {
  return component != nullptr && component->gameObject().activeSelf();
}

// "claimed", "claimable" or "in progress", from what a daily row shows; "mixed" otherwise.
std::string StateOf(const DailyQuestItem& row) {
  // Checks both sides, the pieces that must show and the ones that must be hidden, so a row
  // switched only halfway is not taken for claimed.
  bool claimed = Shown(row._disableBackground) && Shown(row._checkRoot) && Shown(row._disableCoinIcon) &&
                 Shown(row._disableProgress) && !Shown(row._claimButton) && !Shown(row._disableClaimButton) &&
                 !Shown(row._enableCoinIcon) && !Shown(row._maskableProgress);
  // The part shared by "claimable" and "in progress"; the two buttons decide between them. With
  // both shown or both hidden the answer is "mixed".
  bool open = !Shown(row._disableBackground) && !Shown(row._checkRoot) && !Shown(row._disableCoinIcon) &&
              !Shown(row._disableProgress) && Shown(row._enableCoinIcon) && Shown(row._maskableProgress);
  if (claimed) return "claimed";
  if (open && Shown(row._claimButton) && !Shown(row._disableClaimButton)) return "claimable";
  if (open && !Shown(row._claimButton) && Shown(row._disableClaimButton)) return "in progress";
  return "mixed";
}

std::string StateOf(const ExtraRewardContainer& extra) {
  // The same scheme as for a row, but here the header and the reward value also come in an enabled
  // and a disabled version, and the two must swap together.
  bool claimed = Shown(extra._disableBackground) && Shown(extra._checkMark) && Shown(extra._disableCoins) &&
                 Shown(extra._disableHeader) && Shown(extra._disableProgress) &&
                 Shown(extra._rewardDisableValue) && !Shown(extra._claimExtraButton) &&
                 !Shown(extra._claimExtraDisableButton) && !Shown(extra._enableCoins) &&
                 !Shown(extra._enableHeader) && !Shown(extra._maskableProgress) && !Shown(extra._rewardValue);
  bool open = !Shown(extra._disableBackground) && !Shown(extra._checkMark) && Shown(extra._enableCoins) &&
              Shown(extra._enableHeader) && Shown(extra._maskableProgress) && Shown(extra._rewardValue);
  if (claimed) return "claimed";
  if (open && Shown(extra._claimExtraButton) && !Shown(extra._claimExtraDisableButton)) return "claimable";
  if (open && !Shown(extra._claimExtraButton) && Shown(extra._claimExtraDisableButton)) return "in progress";
  return "mixed";
}

struct QuestScene : ::testing::Test {
  QuestScene() : backend({540, 960}) {
    engine::Log::SetEchoToStderr(false);
    program::RunOptions options = test_support::GameRunOptions(folder, DT);
    options.example = "quests";
    options.nowUnixSeconds = NOW;
    std::string error;
    // EXPECT and not ASSERT, because a fatal assertion returns from its function and GoogleTest
    // does not allow that in a constructor. SetUp makes the fatal check.
    EXPECT_TRUE(test_support::StartGame(runner, options, backend, &error)) << error;
    context = test_support::FramesUntilLoaded(*runner, "ExampleQuests", 120);
    // Lets the first daily set be drawn before the record is looked at; SetUp relies on it.
    Frames(2);
    // Leaves the window pointers null when the scene did not load. SetUp then fails and the test
    // body is skipped, so nothing reads them.
    if (context == nullptr) return;
    // Points at the live record, so what a test writes here is what the service and the windows
    // read.
    daily = &context->Resolve<DailyQuestsDataProvider>().Record();
    dailyWindow = &context->Resolve<DailyQuestWindow>();
    achievementsWindow = &context->Resolve<AchievementsWindow>();
  }
  ~QuestScene() override {
    // The game ends before the backend, the log capture and the folder are destroyed, and before
    // echo is turned on again, so its closing log lines stay off the console.
    runner.reset();
    engine::Log::SetEchoToStderr(true);
  }
  void SetUp() override {
    ASSERT_NE(context, nullptr) << "the example scene did not load";
    ASSERT_EQ(daily->ActiveQuests.Count(), 4u) << "the first frame drew the first set";
  }
  void Frames(int n) { test_support::Frames(*runner, n); }
  // The active quests become `quests` (id, progress, claimed), in that order.
  void SetQuests(std::vector<std::tuple<int, int, bool>> quests) {
    // Works on the record directly and asks for no redraw, so the tests call it before opening the
    // window.
    daily->ActiveQuests.Clear();
    for (auto [id, progress, claimed] : quests) daily->ActiveQuests.Set(id, {progress, claimed});
  }
  void OpenDaily() {
    context->Resolve<IDailyQuestService>().ShowWindow();
    // Half a second of game time, for the opening to finish.
    Frames(30);
  }
  void CloseDaily() {
    // Closes through the button's own event, the way a player would.
    dailyWindow->_backButton->onClick.Invoke();
    Frames(30);
  }
  double Coins() {
    return context->Resolve<VarnelCommon::UserProfile::BaseUserProfileModel>().GetCurrencyCount("coins");
  }

  test_support::TempFolder folder{"quest-windows"};
  engine::LogCapture log;
  platform::HeadlessBackend backend;
  std::unique_ptr<program::GameRunner> runner;
  engine::di::Context* context = nullptr;
  Data::DailyQuestData* daily = nullptr;
  DailyQuestWindow* dailyWindow = nullptr;
  AchievementsWindow* achievementsWindow = nullptr;
};

TEST_F(QuestScene, DailyRowsShowTheirStatesAndAClaimSwitchesTheRowAtOnce) {
  // 101 target 3, 102 target 5, 201 target 3.
  SetQuests({{101, 3, true}, {102, 5, false}, {201, 1, false}});
  OpenDaily();
  EXPECT_TRUE(dailyWindow->IsOpened());
  EXPECT_TRUE(dailyWindow->Root->activeSelf());
  const std::vector<DailyQuestItem*>& rows = dailyWindow->Rows();
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(StateOf(*rows[0]), "claimed");
  EXPECT_EQ(StateOf(*rows[1]), "claimable");
  EXPECT_EQ(StateOf(*rows[2]), "in progress");
  EXPECT_EQ(rows[1]->_description->text(), "Stitch 5 hat brims");
  EXPECT_EQ(rows[1]->_rewardLabel->text(), "50");
  EXPECT_EQ(rows[2]->_maskableProgress->ScoreLabel->text(), "1/3");
  ExtraRewardContainer& extra = *dailyWindow->_extraRewardContainer;
  EXPECT_EQ(StateOf(extra), "in progress");
  EXPECT_EQ(extra._maskableProgress->ScoreLabel->text(), "2/3") << "a claimed quest counts as complete";
  // The rows stack down the list in order.
  EXPECT_GT(rows[0]->transform().position().y, rows[1]->transform().position().y);
  EXPECT_GT(rows[1]->transform().position().y, rows[2]->transform().position().y);

  // The wallet's starting balance is not assumed; only the difference made by the claim is
  // checked.
  double before = Coins();
  rows[1]->_claimButton->onClick.Invoke();
  EXPECT_EQ(StateOf(*rows[1]), "claimed") << "switched without a redraw";
  // The same row object is still in place, so the claim changed the row itself and did not rebuild
  // the list.
  EXPECT_EQ(dailyWindow->Rows()[1], rows[1]);
  EXPECT_EQ(Coins(), before + 50);
  EXPECT_TRUE(daily->ActiveQuests.Get(102).GettingReward);
}

TEST_F(QuestScene, WithEveryQuestDoneTheExtraRewardIsOfferedAndPaidOnce) {
  // Quest 102 stands at 9 with a target of 5, and 101 is already paid: going past the target and
  // having been claimed both count as done.
  SetQuests({{101, 3, true}, {102, 9, false}, {201, 3, false}});
  daily->ExtraRewardStep = 1;  // the second extra reward: 200 coins
  OpenDaily();
  ExtraRewardContainer& extra = *dailyWindow->_extraRewardContainer;
  EXPECT_EQ(StateOf(extra), "claimable");
  EXPECT_EQ(extra._rewardValue->text(), "200");
  double before = Coins();
  extra._claimExtraButton->onClick.Invoke();
  EXPECT_EQ(StateOf(extra), "claimed");
  EXPECT_EQ(Coins(), before + 200);
  EXPECT_EQ(daily->ExtraRewardStep, 2);
  // Reopening draws everything from the record again. The step already points to the next offer by
  // now, but the claimed flag decides, so that offer is not shown yet.
  CloseDaily();
  OpenDaily();
  EXPECT_EQ(StateOf(*dailyWindow->_extraRewardContainer), "claimed") << "claimed for this period";
}

TEST(DailyQuestCountdown, CountsEveryHourLeftAndStopsAtZero) {
  struct Case {
    std::int64_t seconds;
    const char* text;
  };
  // Hours are not folded into days: 3725 is 1 h, 2 min and 5 s, and two days and a second read
  // 48:00:01. The largest case is 1193046 full hours with 1695 s left over, which is 28:15.
  // Negative time is shown as zero.
  const Case cases[] = {
      {86400, "24:00:00"}, {86399, "23:59:59"}, {3725, "01:02:05"},          {59, "00:00:59"},
      {0, "00:00:00"},     {-5, "00:00:00"},    {2 * 86400 + 1, "48:00:01"}, {4294967295LL, "1193046:28:15"}};
  for (const Case& c : cases) EXPECT_EQ(CountdownText(c.seconds), c.text) << c.seconds;
}

TEST_F(QuestScene, TheCountdownFollowsTheGameClockEveryFrame) {
  // Takes a second off the fresh day, so the label has already left 24:00:00 when it is read.
  Frames(60);
  OpenDaily();
  auto& clock = runner->engine().clock();
  // Works out the expected text anew on each call from the saved refresh time and the current
  // clock, so it stays right after both have moved.
  auto shown = [&] {
    return CountdownText(std::int64_t{daily->RefreshTime} - DateTimeExtensions::ToUnixTime(clock.Now()));
  };
  std::string first = dailyWindow->_timerLabel->text();
  EXPECT_EQ(first, shown());
  EXPECT_EQ(first.substr(0, 6), "23:59:") << "a day's interval, just begun";
  // At 60 frames a second this is a little over two seconds, enough for the displayed second to
  // change wherever within a second the first reading fell.
  Frames(125);
  EXPECT_EQ(dailyWindow->_timerLabel->text(), shown());
  EXPECT_NE(dailyWindow->_timerLabel->text(), first) << "two seconds later";

  // Through a refresh the open window shows the whole new day at once, then counts it down.
  daily->RefreshTime = DateTimeExtensions::ToUnixTime(clock.Now());  // due now
  // A single frame has to do both, refresh the set and redraw the label; otherwise the window
  // would show 00:00:00 for a moment.
  Frames(1);
  EXPECT_EQ(dailyWindow->_timerLabel->text(), "24:00:00");
  // Just over one second, so the new countdown must have left its full value.
  Frames(70);
  EXPECT_EQ(dailyWindow->_timerLabel->text().substr(0, 6), "23:59:");
}

TEST_F(QuestScene, ARefreshRedrawsTheOpenWindowAndLeavesAClosedOneAlone) {
  // One quest on purpose: a redraw with the drawn set of four is then plain from the number of
  // rows.
  SetQuests({{101, 1, false}});
  OpenDaily();
  ASSERT_EQ(dailyWindow->Rows().size(), 1u);
  daily->RefreshTime = 0;  // due now
  Frames(1);
  EXPECT_EQ(dailyWindow->Rows().size(), 4u) << "redrawn with the new set";
  // The new quests have different targets, so only the progress part of each label is compared.
  for (DailyQuestItem* row : dailyWindow->Rows())
    EXPECT_EQ(row->_maskableProgress->ScoreLabel->text().substr(0, 2), "0/");
  CloseDaily();
  // A copy and not a reference; otherwise the comparison below would hold the list against itself.
  std::vector<DailyQuestItem*> none = dailyWindow->Rows();
  daily->RefreshTime = 0;
  Frames(1);
  EXPECT_EQ(dailyWindow->Rows(), none);
  EXPECT_FALSE(dailyWindow->Root->activeSelf());
}

TEST_F(QuestScene, RowsGoBackToTheirPoolAndAreReused) {
  // The pool makes its ten rows in advance. The total staying at ten after several openings shows
  // that rows are reused and not created anew.
  auto& pool = context->Resolve<DailyQuestItemMemoryPool>();
  EXPECT_EQ(pool.NumTotal(), 10u) << "made up front";
  OpenDaily();
  std::vector<DailyQuestItem*> first = dailyWindow->Rows();
  EXPECT_EQ(pool.NumActive(), 4u);
  CloseDaily();
  EXPECT_FALSE(dailyWindow->IsOpened());
  EXPECT_FALSE(dailyWindow->Root->activeSelf());
  EXPECT_EQ(pool.NumActive(), 0u);
  for (DailyQuestItem* row : first) EXPECT_FALSE(row->gameObject().activeSelf());
  OpenDaily();
  std::vector<DailyQuestItem*> second = dailyWindow->Rows();
  // The pool may hand rows out in another order, so both lists are sorted by address and compared
  // as sets. They match only if returned rows are given out ahead of the six that were never used.
  std::sort(first.begin(), first.end());
  std::sort(second.begin(), second.end());
  EXPECT_EQ(first, second) << "the same rows again";
  EXPECT_EQ(pool.NumTotal(), 10u);
  // Opened again without closing: the rows on show have to go back to the pool before new ones are
  // taken, or eight would be active.
  OpenDaily();
  EXPECT_EQ(pool.NumActive(), 4u) << "opened twice: the rows are not stacked twice";
}

TEST_F(QuestScene, TheAchievementsListScrollsToTheFirstClaimableRow) {
  auto& provider = context->Resolve<AchievementDataProvider>();
  auto& achievements = context->Resolve<IAchievementsService>();
  achievements.ShowWindow();
  Frames(30);
  engine::RectTransform* content = achievementsWindow->_achievementsRect->content();
  EXPECT_EQ(content->anchoredPosition(), glm::vec2(0, 0)) << "nothing claimable: the top";
  ASSERT_EQ(achievementsWindow->Rows().size(), 6u);
  // Closed first, so that the second opening draws the list again from the changed record and
  // picks its scroll position anew.
  achievementsWindow->_backButton->onClick.Invoke();
  Frames(30);

  provider.AddAchievement(5, {2, 0, 0});  // the fifth achievement's first stage is 2
  achievements.ShowWindow();
  Frames(30);
  // transform() gives the base type; the rectangle in world space belongs to RectTransform, hence
  // the casts.
  auto* view = dynamic_cast<engine::RectTransform*>(&achievementsWindow->_achievementsRect->transform());
  auto& row = dynamic_cast<engine::RectTransform&>(achievementsWindow->Rows()[4]->transform());
  engine::Rect viewport = view->worldRect(), shown = row.worldRect();
  // Compares the row's lower and upper edges with the visible area, so the whole row must fit.
  // Half a unit is allowed for rounding in the layout and the scrolling.
  EXPECT_GE(shown.min.y, viewport.min.y - 0.5f) << "the fifth row is in view";
  EXPECT_LE(shown.max().y, viewport.max().y + 0.5f);
  EXPECT_TRUE(achievementsWindow->ReadyRows().empty()) << "its index is used up";
  EXPECT_TRUE(Shown(achievementsWindow->Rows()[4]->_claimButton));
}

TEST_F(QuestScene, ClaimingTheLastStageShowsCompletedAndReportsIt) {
  auto& provider = context->Resolve<AchievementDataProvider>();
  // The value 40 equals the target of stage 2, counted from 0, so the row can be claimed as soon
  // as the window opens.
  provider.AddAchievement(1, {40, 0, 2});  // the third and last stage of "Brim stitcher", reached
  context->Resolve<IAchievementsService>().ShowWindow();
  Frames(30);
  AchievementItem& row = *achievementsWindow->Rows()[0];
  EXPECT_EQ(row._description->text(), "Stitch 40 hat brims");
  double before = Coins();
  row._claimButton->onClick.Invoke();
  // Read with no frame in between, so the click itself must have redrawn the row.
  EXPECT_EQ(row._description->text(), "Completed");
  EXPECT_TRUE(Shown(row._completeAchievementRoot));
  EXPECT_FALSE(Shown(row._claimButton));
  // After the claim the stage is 3, one past the last entry, and there is no next target to show.
  // The finished row therefore keeps the last stage's numbers.
  EXPECT_EQ(row._disabledProgress->ScoreLabel->text(), "40/40");
  EXPECT_EQ(Coins(), before + 25) << "the last stage's reward";
  EXPECT_EQ(provider.TryGetAchievement(1)->Stage, 3);
  // Finishing an achievement is an event of its own, and achievement 3 counts it. It had no record
  // before the click, so a value of 1 means the event was reported exactly once.
  ASSERT_NE(provider.TryGetAchievement(3), nullptr) << "CompleteAchievement was reported";
  EXPECT_EQ(provider.TryGetAchievement(3)->Value, 1);
  // The capture has been running since before the game started, so an error line from loading or
  // opening the window fails the test too.
  for (const std::string& error : log.Errors()) ADD_FAILURE() << error;
}

}  // namespace
