/*
 * Drives the quests example as a state machine that does at most one thing per frame. Think first
 * lifts a finger still down, then runs out the current wait, and only then acts on the phase; Next
 * sets the following phase together with its wait. Attach has to succeed before any later phase
 * runs, because those phases use the context and windows it stores without checking them again.
 * Further rounds start at Reporting and keep the same pointers.
 */
#include "program/examples/QuestsExampleBot.h"

#include "engine/contexts/Contexts.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Trace.h"
#include "engine/di/Context.h"
#include "engine/ui/ImmediateOverlay.h"
#include "modules/quests/achievements/AchievementDataProvider.h"
#include "modules/quests/daily/DailyQuestsDataProvider.h"
#include "modules/quests/data/QuestConfigs.h"
#include "modules/quests/example/QuestsExample.h"
#include "modules/quests/rewards/QuestNotificationView.h"
#include "modules/quests/rewards/ShowNotificationCommand.h"
#include "modules/quests/windows/AchievementItem.h"
#include "modules/quests/windows/AchievementsWindow.h"
#include "modules/quests/windows/DailyQuestItem.h"
#include "modules/quests/windows/DailyQuestWindow.h"
#include "modules/quests/windows/ExtraRewardContainer.h"

namespace program {

namespace quests = VarnelCommon::Quest::Scripts;

namespace {
constexpr int MAX_TAPS = 60;  // reports before the bot gives up on finishing a quest
}

Example QuestsExample() {
  Example example;
  example.name = "quests";
  example.scene = "ExampleQuests";
  example.description = "daily quests and achievements: report events, watch the banners, claim the rewards";
  example.registerTypes = VarnelCommon::Quest::Example::RegisterQuestsExampleTypes;
  example.makeBot = [](int rounds) -> std::unique_ptr<ExampleBot> {
    return std::make_unique<QuestsExampleBot>(rounds);
  };
  return example;
}

// Called again each frame until everything is found, so a scene still loading only delays the
// start. The overlay is part of the condition because OverlayButton uses it without a null check.
bool QuestsExampleBot::Attach(engine::Engine& engine, engine::contexts::Contexts& contexts) {
  engine::Scene* scene = engine.scenes().GetSceneByName("ExampleQuests");
  if (scene == nullptr) return false;
  context_ = contexts.ForScene(*scene);
  if (context_ == nullptr) return false;
  dailyWindow_ = scene->FindFirst<quests::DailyQuestWindow>();
  achievementsWindow_ = scene->FindFirst<quests::AchievementsWindow>();
  banner_ = scene->FindFirst<quests::QuestNotificationView>();
  return dailyWindow_ != nullptr && achievementsWindow_ != nullptr && banner_ != nullptr &&
         engine::ui::ImmediateOverlay::Of(engine) != nullptr;
}

// Takes a rectangle in the overlay's own coordinates and gives the screen point at its middle,
// which is what a pointer event needs.
glm::vec2 QuestsExampleBot::OverlayButton(engine::Engine& engine, glm::vec2 position, glm::vec2 size) const {
  return engine::ui::ImmediateOverlay::Of(engine)->ToScreen(position, size).center();
}

// Each call sends one half of a tap and flips isFingerDown_. Think lifts a held finger before any
// phase runs, so a phase's call sends the press and the release follows from Think on the next
// frame.
bool QuestsExampleBot::Tap(glm::vec2 screen, std::vector<engine::PlatformEvent>& events) {
  engine::PlatformEvent event;
  event.pointerId = 0;
  event.position = screen;
  event.kind =
      isFingerDown_ ? engine::PlatformEvent::Kind::PointerUp : engine::PlatformEvent::Kind::PointerDown;
  events.push_back(event);
  isFingerDown_ = !isFingerDown_;
  return !isFingerDown_;
}

// A target without a RectTransform has no screen rectangle, so nothing is sent and the tap counts
// as finished.
bool QuestsExampleBot::TapButtonOf(engine::Transform& target, std::vector<engine::PlatformEvent>& events) {
  auto* rect = dynamic_cast<engine::RectTransform*>(&target);
  if (rect == nullptr) return true;
  return Tap(rect->worldRect().center(), events);
}

// The wait runs out before the new phase acts for the first time. After a tap, the frame that
// lifts the finger comes before the wait starts to count.
void QuestsExampleBot::Next(Phase phase, const std::string& what, float waitSeconds) {
  phase_ = phase;
  waitSeconds_ = waitSeconds;
  engine::Trace::Write("quest", {{"event", "bot"}, {"step", what}});
}

// A daily quest is judged by its first target alone, index 0; one finished quest is enough.
bool QuestsExampleBot::HasDailyDone() const {
  auto& data = context_->Resolve<quests::DailyQuestsDataProvider>().Record();
  auto& config = context_->Resolve<quests::Data::DailyQuestsConfig>();
  for (const auto& [id, quest] : data.ActiveQuests)
    if (quest.Progress >= config.GetTaskById(id).TargetOf(0)) return true;
  return false;
}

// Stage is the index of the target being worked on. With three conditions, Stage 1 compares Value
// with TargetOf(1), while Stage 3 has no target left and is skipped, which also keeps TargetOf
// within its range.
bool QuestsExampleBot::HasAchievementDone() const {
  auto& provider = context_->Resolve<quests::AchievementDataProvider>();
  for (const quests::Data::TaskData& task : context_->Resolve<quests::Data::AchievementsConfig>().TasksData)
    if (const quests::Data::AchievementData* saved = provider.TryGetAchievement(task.Id))
      if (saved->Stage < static_cast<int>(task.ConditionData.size()) &&
          saved->Value >= task.TargetOf(saved->Stage))
        return true;
  return false;
}

void QuestsExampleBot::Think(engine::Engine& engine, engine::contexts::Contexts& contexts,
                             std::vector<engine::PlatformEvent>& events) {
  // Comes before the wait, so a press lasts one frame even when the phase that sent it also asked
  // for a long pause.
  if (isFingerDown_) {
    // Finish the tap begun last frame wherever it was going.
    engine::PlatformEvent up;
    up.kind = engine::PlatformEvent::Kind::PointerUp;
    up.position = engine.input().mousePosition();
    events.push_back(up);
    isFingerDown_ = false;
    return;
  }
  if (waitSeconds_ > 0.0f) {
    // Unscaled time keeps the pauses the same length when the game slows or stops its own clock.
    waitSeconds_ -= engine.time().unscaledDeltaTime();
    return;
  }
  switch (phase_) {
    case Phase::WaitingForScene:
      if (Attach(engine, contexts)) Next(Phase::Reporting, "report", 0.5f);
      return;
    case Phase::Reporting: {
      // Both kinds must be complete, so that each window has something to claim. The limit on taps
      // moves the bot on when the targets stay out of reach.
      if ((HasDailyDone() && HasAchievementDone()) || taps_ >= MAX_TAPS) {
        Next(Phase::WatchingBanners, "watch banners", 0.2f);
        return;
      }
      // Both "+" buttons in turn, a few taps each, as a person tries them out.
      bool first = (reportTurn_ / 3) % 2 == 0;
      // Turns 0 to 2 press the first button, 3 to 5 the second, 6 to 8 the first again.
      Tap(OverlayButton(engine, first ? glm::vec2(0, 120) : glm::vec2(70, 120), {50, 50}), events);
      ++reportTurn_;
      ++taps_;
      waitSeconds_ = 0.15f;
      return;
    }
    case Phase::WatchingBanners: {
      auto& notifications = context_->Resolve<quests::ShowNotificationCommand>();
      // A banner on screen and one still queued both hold the bot here, so the window opens only
      // after the last has played.
      if (notifications.isPlaying() || notifications.queued() > 0) return;
      Next(Phase::OpeningDaily, "open daily quests", 0.3f);
      return;
    }
    case Phase::OpeningDaily:
      Tap(OverlayButton(engine, {420, 10}, {400, 100}), events);
      Next(Phase::ClaimingDaily, "claim daily quests", 0.8f);
      return;
    case Phase::ClaimingDaily:
      // One claim per pass. The phase stays the same and the rows are read afresh after the pause,
      // so the loop ends once no row shows an active claim button.
      for (quests::DailyQuestItem* row : dailyWindow_->Rows())
        if (row->_claimButton != nullptr && row->_claimButton->gameObject().activeInHierarchy()) {
          TapButtonOf(row->_claimButton->transform(), events);
          waitSeconds_ = 0.5f;
          return;
        }
      // Reached only when no row has an active claim button, so the extra reward is claimed last.
      if (quests::ExtraRewardContainer* extra = dailyWindow_->_extraRewardContainer;
          extra != nullptr && extra->_claimExtraButton != nullptr &&
          extra->_claimExtraButton->gameObject().activeInHierarchy()) {
        TapButtonOf(extra->_claimExtraButton->transform(), events);
        waitSeconds_ = 0.5f;
        return;
      }
      Next(Phase::ClosingDaily, "close daily quests", 1.0f);
      return;
    case Phase::ClosingDaily:
      if (dailyWindow_->_backButton != nullptr) TapButtonOf(dailyWindow_->_backButton->transform(), events);
      Next(Phase::OpeningAchievements, "open achievements", 0.8f);
      return;
    case Phase::OpeningAchievements:
      Tap(OverlayButton(engine, {0, 10}, {400, 100}), events);
      Next(Phase::ClaimingAchievements, "claim achievements", 0.8f);
      return;
    case Phase::ClaimingAchievements:
      for (quests::AchievementItem* row : achievementsWindow_->Rows())
        if (row->_claimButton != nullptr && row->_claimButton->gameObject().activeInHierarchy()) {
          TapButtonOf(row->_claimButton->transform(), events);
          waitSeconds_ = 0.5f;
          return;
        }
      Next(Phase::ClosingAchievements, "close achievements", 1.0f);
      return;
    case Phase::ClosingAchievements:
      if (achievementsWindow_->_backButton != nullptr)
        TapButtonOf(achievementsWindow_->_backButton->transform(), events);
      Next(Phase::Done, "done", 0.6f);
      return;
    case Phase::Done:
      // The guard keeps the count at rounds_ if Think runs again after the quit request. With zero
      // rounds asked for, the count stays at zero and the bot quits here.
      if (roundsPlayed_ < rounds_) ++roundsPlayed_;
      if (roundsPlayed_ >= rounds_) {
        engine.RequestQuit();
        return;
      }
      // Gives the next round its full allowance of taps.
      taps_ = 0;
      Next(Phase::Reporting, "report", 0.5f);
      return;
  }
}

}  // namespace program
