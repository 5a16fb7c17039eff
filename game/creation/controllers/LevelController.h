// The level moments the windows report: start, victory, continue, restart.
#pragma once

#include "engine/di/Deps.h"
#include "game/creation/controllers/GameController.h"
#include "integration/analytics/GameAnalytics.h"

namespace Game::Controllers {

class LevelController {
 public:
  using Deps =
      engine::di::Deps<Integration::Scripts::Analytics::GameAnalytics, Game::Controller::GameController>;
  LevelController(Integration::Scripts::Analytics::GameAnalytics& gameAnalytics,
                  Game::Controller::GameController& gameController)
      : gameAnalytics_(gameAnalytics), gameController_(gameController) {}

  // Reports the level start, then brings the first customer (the main screen's Play).
  void StartLevel();
  // The victory, continue and restart moments leave the running level as it is: the
  // customer, the hat and the step in progress go on behind the windows, since no step can
  // be undone half-way and the game has no losing state. The windows that report them do the
  // rest (paying, switching back to the game screen). Each writes a trace line
  // {"kind":"level","event":"victory"|"continue"|"restart"} so that a run can be read.
  void VictoryLevel();
  void ContinueLevel();
  void RestartLevel();

 private:
  Integration::Scripts::Analytics::GameAnalytics& gameAnalytics_;
  Game::Controller::GameController& gameController_;
};

}  // namespace Game::Controllers
