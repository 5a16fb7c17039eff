/*
 * Connects the game's signals to the game screen's view and the view's two buttons to the victory
 * and restart windows. Hat creation signals switch the UI on and off, and step signals drive the
 * progress bar and step images. isPreparingFinished_ separates the first step switch, which only
 * ends the preparation, from the later ones. The controller also brings its own window back when
 * no other is open.
 */
#include "ui/gamescreen/GameScreenWindowController.h"

#include "ui/restart/RestartWindowController.h"
#include "ui/victory/VictoryWindowController.h"

namespace UI::GameScreen {

GameScreenWindowController::GameScreenWindowController(
    GameScreenWindowView& view, GameScreenWindowModel& model,
    Game::Controllers::LevelController& levelController,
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

// onStepSwitchFinished, onStartCreation and onFinishCreation each get two handlers, one for the
// bar or the step images and one for the step count or the whole UI.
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

// Reopens the game screen once no window is current, but not before its first showing, so it does
// not push itself up early.
void GameScreenWindowController::Tick() {
  if (!hasBeenShown_) return;
  // The windows controller is reached through a command and its address kept, so later ticks need
  // no command just to look.
  if (windowsController_ == nullptr)
    windowsController_ = &showWindowCommandProvider_.Create()->windowsController;
  if (windowsController_->CurrentWindow() == nullptr)
    showWindowCommandProvider_.Create()->Execute<GameScreenWindowController>();
}

void GameScreenWindowController::ShowWindow() {
  // No method here clears this flag, so from the first showing on Tick keeps watching.
  hasBeenShown_ = true;
  BaseWindowController::ShowWindow();
}

void GameScreenWindowController::Dispose() {
  gameScreenWindowView_.VictoryButtonClick.Remove(this, &GameScreenWindowController::OnVictoryButtonClick);
  gameScreenWindowView_.LooseButtonClick.Remove(this, &GameScreenWindowController::OnLooseButtonClick);
}

void GameScreenWindowController::UpdateLevelText(int level) {
  gameScreenWindowView_.UpdateLevelText(level);
}

void GameScreenWindowController::EnableUI() {
  // Unlike Tick this does not ask hasBeenShown_, so the start of a creation can open the screen
  // for the first time.
  ReturnWhenNoWindowIsOpen();
  gameScreenWindowView_.SetupHatScrollSprite(hatCreationController_.GetHatScrollSprite());
  gameScreenWindowView_.EnableUI();
}

void GameScreenWindowController::DisableUI() {
  gameScreenWindowView_.DisableUI();
}

void GameScreenWindowController::ResetProgressBar() {
  gameScreenWindowView_.UpdateProgressBar(0.0f);
}

void GameScreenWindowController::UpdateProgressBar(float progress) {
  gameScreenWindowView_.UpdateProgressBar(progress);
}

void GameScreenWindowController::EnableStepImage() {
  // After ResetStepImages this does nothing until the next step switch has set the flag.
  if (isPreparingFinished_) gameScreenWindowView_.EnableStepImage();
}

// The first switch after a reset only sets the flag. With three switches the first ends the
// preparation, and the other two each enable an image, punch the bar and advance the index, so it
// advances twice.
void GameScreenWindowController::IncreaseStepIndex() {
  if (!isPreparingFinished_) {
    isPreparingFinished_ = true;
    return;
  }
  EnableStepImage();
  gameScreenWindowView_.PunchBarScale();
  gameScreenWindowView_.IncreaseStepIndex();
}

// Clearing the flag makes the next hat's first switch count as preparation again.
void GameScreenWindowController::ResetStepImages() {
  gameScreenWindowView_.ResetStepImages();
  isPreparingFinished_ = false;
}

// Swaps the windows first and tells the level controller of the victory last.
void GameScreenWindowController::OnVictoryButtonClick() {
  hideWindowCommandProvider_.Create()->Execute();
  showWindowCommandProvider_.Create()->Execute<Victory::VictoryWindowController>();
  levelController_.VictoryLevel();
}

// The same swap towards the restart window, but the level controller is not told here.
void GameScreenWindowController::OnLooseButtonClick() {
  hideWindowCommandProvider_.Create()->Execute();
  showWindowCommandProvider_.Create()->Execute<Restart::RestartWindowController>();
}

// An open window is left alone, whichever it is.
void GameScreenWindowController::ReturnWhenNoWindowIsOpen() {
  auto command = showWindowCommandProvider_.Create();
  if (command->windowsController.CurrentWindow() == nullptr) command->Execute<GameScreenWindowController>();
}

}  // namespace UI::GameScreen
