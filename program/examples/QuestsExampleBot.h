// Plays the quest module's example as a person would, with taps only: reports events with
// the overlay's "+" buttons until a daily quest and an achievement stage are complete, lets
// the unlock banners play, then opens the daily quest window and claims every finished
// quest (and the extra reward when it is offered), closes it, and does the same in the
// achievements window. Each step is a "quest" trace line of kind "bot".
#pragma once

#include <memory>
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "program/examples/Example.h"

namespace engine {
class Transform;
}
namespace VarnelCommon::Quest::Scripts {
class DailyQuestWindow;
class AchievementsWindow;
class QuestNotificationView;
}  // namespace VarnelCommon::Quest::Scripts
namespace engine::di {
class Context;
}

namespace program {

class QuestsExampleBot : public ExampleBot {
 public:
  explicit QuestsExampleBot(int rounds) : rounds_(rounds) {}

  void Think(engine::Engine& engine, engine::contexts::Contexts& contexts,
             std::vector<engine::PlatformEvent>& events) override;
  int roundsPlayed() const override { return roundsPlayed_; }

 private:
  enum class Phase {
    WaitingForScene,
    Reporting,
    WatchingBanners,
    OpeningDaily,
    ClaimingDaily,
    ClosingDaily,
    OpeningAchievements,
    ClaimingAchievements,
    ClosingAchievements,
    Done
  };

  bool Attach(engine::Engine& engine, engine::contexts::Contexts& contexts);
  // A down then an up at `screen` over two frames; true on the frame the finger lifts.
  bool Tap(glm::vec2 screen, std::vector<engine::PlatformEvent>& events);
  bool TapButtonOf(engine::Transform& target, std::vector<engine::PlatformEvent>& events);
  glm::vec2 OverlayButton(engine::Engine& engine, glm::vec2 position, glm::vec2 size) const;
  void Next(Phase phase, const std::string& what, float waitSeconds);
  // Whether a daily quest and an achievement stage have reached their targets.
  bool HasDailyDone() const;
  bool HasAchievementDone() const;

  int rounds_;
  int roundsPlayed_ = 0;
  Phase phase_ = Phase::WaitingForScene;
  float waitSeconds_ = 0.0f;
  bool isFingerDown_ = false;
  int taps_ = 0;
  int reportTurn_ = 0;
  engine::di::Context* context_ = nullptr;
  VarnelCommon::Quest::Scripts::DailyQuestWindow* dailyWindow_ = nullptr;
  VarnelCommon::Quest::Scripts::AchievementsWindow* achievementsWindow_ = nullptr;
  VarnelCommon::Quest::Scripts::QuestNotificationView* banner_ = nullptr;
};

// The example's row in the table.
Example QuestsExample();

}  // namespace program
