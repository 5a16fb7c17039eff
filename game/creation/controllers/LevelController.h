// The level moments the windows report: start, victory, continue, restart.
#pragma once

#include "engine/di/Deps.h"
#include "game/creation/controllers/GameController.h"

namespace Game::Controllers {

class LevelController {
 public:
  using Deps = engine::di::Deps<Game::Controller::GameController>;
  explicit LevelController(Game::Controller::GameController& gameController)
      : gameController_(gameController) {}

  // Brings the first customer (the main screen's Play).
  void StartLevel();
  // The victory, continue and restart moments carry no game logic of their own: the
  // windows that report them do the work (paying, switching screens).
  void VictoryLevel() {}
  void ContinueLevel() {}
  void RestartLevel() {}

 private:
  Game::Controller::GameController& gameController_;
};

}  // namespace Game::Controllers
