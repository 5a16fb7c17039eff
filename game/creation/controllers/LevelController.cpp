#include "game/creation/controllers/LevelController.h"

namespace Game::Controllers {

void LevelController::StartLevel() {
  gameAnalytics_.StartLevel();
  gameController_.StartCreation();
}

}  // namespace Game::Controllers
