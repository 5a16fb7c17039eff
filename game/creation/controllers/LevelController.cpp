/*
 * Starting a level is reported to analytics before the creation begins; the other three moments
 * write a trace line and change no state.
 */
#include "game/creation/controllers/LevelController.h"

#include "engine/core/Trace.h"

namespace Game::Controllers {

void LevelController::StartLevel() {
  gameAnalytics_.StartLevel();
  gameController_.StartCreation();
}

void LevelController::VictoryLevel() {
  engine::Trace::Write("level", {{"event", "victory"}});
}

void LevelController::ContinueLevel() {
  engine::Trace::Write("level", {{"event", "continue"}});
}

void LevelController::RestartLevel() {
  engine::Trace::Write("level", {{"event", "restart"}});
}

}  // namespace Game::Controllers
