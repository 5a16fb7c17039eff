#include "ui/gamescreen/GameScreenWindowController.h"

#include "engine/core/Log.h"

namespace UI::GameScreen {

GameScreenWindowController::GameScreenWindowController(
    GameScreenWindowView& view, GameScreenWindowModel& model, Game::Controllers::LevelController& levelController,
    Windows::ShowWindowCommandProvider& showWindowCommandProvider,
    Windows::HideWindowCommandProvider& hideWindowCommandProvider,
    Game::Controllers::SignalsController& signalsController,
    Game::Controllers::HatCreationController& hatCreationController)
    : BaseWindowController(view),
      gameScreenWindowView_(view),
      gameScreenWindowModel_(model),
      levelController_(levelController),
      showWindowCommandProvider_(showWindowCommandProvider),
      hideWindowCommandProvider_(hideWindowCommandProvider),
      signalsController_(signalsController),
      hatCreationController_(hatCreationController) {}

void GameScreenWindowController::Initialize() {
  using C = GameScreenWindowController;
  signalsController_.onStepProgressUpdate.Add(this, &C::UpdateProgressBar);
  signalsController_.onStepSwitchFinished.Add(this, &C::ResetProgressBar);
  signalsController_.onStepSwitchFinished.Add(this, &C::IncreaseStepIndex);
  signalsController_.onStartCreation.Add(this, &C::EnableStepImage);
  signalsController_.onStartCreation.Add(this, &C::EnableUI);
  signalsController_.onFinishCreation.Add(this, &C::ResetStepImages);
  signalsController_.onFinishCreation.Add(this, &C::DisableUI);
  signalsController_.onLevelDataLoaded.Add(this, &C::UpdateLevelText);
  gameScreenWindowView_.VictoryButtonClick.Add(this, &C::OnVictoryButtonClick);
  gameScreenWindowView_.LooseButtonClick.Add(this, &C::OnLooseButtonClick);
}

void GameScreenWindowController::Dispose() {
  gameScreenWindowView_.VictoryButtonClick.Remove(this, &GameScreenWindowController::OnVictoryButtonClick);
  gameScreenWindowView_.LooseButtonClick.Remove(this, &GameScreenWindowController::OnLooseButtonClick);
}

void GameScreenWindowController::UpdateLevelText(int level) { gameScreenWindowView_.UpdateLevelText(level); }

void GameScreenWindowController::EnableUI() {
  gameScreenWindowView_.SetupHatScrollSprite(hatCreationController_.GetHatScrollSprite());
  gameScreenWindowView_.EnableUI();
}

void GameScreenWindowController::DisableUI() { gameScreenWindowView_.DisableUI(); }

void GameScreenWindowController::ResetProgressBar() { gameScreenWindowView_.UpdateProgressBar(0.0f); }

void GameScreenWindowController::UpdateProgressBar(float progress) {
  gameScreenWindowView_.UpdateProgressBar(progress);
}

void GameScreenWindowController::EnableStepImage() {
  if (isPreparingFinished_) gameScreenWindowView_.EnableStepImage();
}

void GameScreenWindowController::IncreaseStepIndex() {
  if (!isPreparingFinished_) {
    isPreparingFinished_ = true;
    return;
  }
  EnableStepImage();
  gameScreenWindowView_.PunchBarScale();
  gameScreenWindowView_.IncreaseStepIndex();
}

void GameScreenWindowController::ResetStepImages() {
  gameScreenWindowView_.ResetStepImages();
  isPreparingFinished_ = false;
}

// NOTE: the victory and restart windows are not part of the UI scene yet. Once they are,
// victory hides this window and shows the victory window before VictoryLevel, and loose
// hides it and shows the restart window.
void GameScreenWindowController::OnVictoryButtonClick() { levelController_.VictoryLevel(); }

void GameScreenWindowController::OnLooseButtonClick() {
  engine::Log::Info("GameScreenWindowController: no restart window to show yet");
}

}  // namespace UI::GameScreen
