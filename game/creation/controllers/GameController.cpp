/*
 * Keeps customers coming: onCharacterLeaved leads to NextHat, which raises CharacterComing again.
 * Initialize only subscribes, so the first customer needs a call to StartCreation.
 */
#include "game/creation/controllers/GameController.h"

namespace Game::Controller {

void GameController::Initialize() {
  time_.SetTargetFrameRate(60);
  signalsController_.onCharacterLeaved.Add(this, &GameController::NextHat);
}

void GameController::Dispose() {
  signalsController_.onCharacterLeaved.Remove(this, &GameController::NextHat);
}

void GameController::StartCreation() {
  signalsController_.InvokeSignal(Controllers::SignalType::CharacterComing);
}

void GameController::NextHat() {
  StartCreation();
}

}  // namespace Game::Controller
