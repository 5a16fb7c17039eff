/*
 * Starts a level by passing the call to the game controller.
 */
#include "app/LevelController.h"

namespace Game::Controllers {

void LevelController::StartLevel() {
  gameController_.StartCreation();
}

}  // namespace Game::Controllers
