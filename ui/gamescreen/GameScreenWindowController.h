// The game screen's controller: turns the game signals into the view's caption, progress
// bar and step images, sets the ordered hat's picture when a creation starts, and reacts to
// the view's victory and loose buttons. Subscribes to the hub for the life of the scene.
// Once it has been opened, it opens again whenever no window is left open (the victory
// window closed), so the game never goes on behind an empty screen.
#pragma once

#include "app/base/SignalsController.h"
#include "engine/core/Lifetime.h"
#include "engine/di/Deps.h"
#include "engine/di/Lifecycle.h"
#include "game/creation/controllers/HatCreationController.h"
#include "game/creation/controllers/LevelController.h"
#include "ui/gamescreen/GameScreenWindowModel.h"
#include "ui/gamescreen/GameScreenWindowView.h"
#include "ui/windows/BaseWindowController.h"
#include "ui/windows/HideWindowCommand.h"
#include "ui/windows/ShowWindowCommand.h"

namespace UI::GameScreen {

class GameScreenWindowController : public Windows::BaseWindowController,
                                   public engine::di::IInitializable,
                                   public engine::di::ITickable,
                                   public engine::di::IDisposable,
                                   public engine::Lifetime {
 public:
  using Deps =
      engine::di::Deps<GameScreenWindowView, GameScreenWindowModel, Game::Controllers::LevelController,
                       Windows::ShowWindowCommandProvider, Windows::HideWindowCommandProvider,
                       Game::Controllers::SignalsController, Game::Controllers::HatCreationController>;
  GameScreenWindowController(GameScreenWindowView& view, GameScreenWindowModel& model,
                             Game::Controllers::LevelController& levelController,
                             Windows::ShowWindowCommandProvider& showWindowCommandProvider,
                             Windows::HideWindowCommandProvider& hideWindowCommandProvider,
                             Game::Controllers::SignalsController& signalsController,
                             Game::Controllers::HatCreationController& hatCreationController);

  void Initialize() override;
  // Brings the game screen back when it has been opened before and no window is open. Done
  // on the frame's tick, not inside a hide, so that a hide followed by a show (the game
  // screen's own buttons, Play) never sees the empty stack between the two.
  void Tick() override;
  // Leaves the view; the hub subscriptions stay as long as the scene.
  void Dispose() override;
  void ShowWindow() override;

  void UpdateLevelText(int level);
  // Opens the game screen again when no window is open (the victory window closed and
  // left none), then sets the ordered hat and brings in the controls.
  void EnableUI();
  void DisableUI();
  void ResetProgressBar();
  void UpdateProgressBar(float progress);
  void EnableStepImage();
  void IncreaseStepIndex();
  void ResetStepImages();
  // Replaces the game screen by the victory window, then reports the victory.
  void OnVictoryButtonClick();
  // Replaces the game screen by the restart window.
  void OnLooseButtonClick();

  // False until the first step switch of a creation: preparing has no step image.
  bool isPreparingFinished() const { return isPreparingFinished_; }

 private:
  void ReturnWhenNoWindowIsOpen();

  GameScreenWindowView& gameScreenWindowView_;
  [[maybe_unused]] GameScreenWindowModel& gameScreenWindowModel_;  // stateless
  Game::Controllers::LevelController& levelController_;
  Windows::ShowWindowCommandProvider& showWindowCommandProvider_;
  Windows::HideWindowCommandProvider& hideWindowCommandProvider_;
  Game::Controllers::SignalsController& signalsController_;
  Game::Controllers::HatCreationController& hatCreationController_;
  Windows::WindowsController* windowsController_ = nullptr;  // the UI scene's, found on first need
  bool isPreparingFinished_ = false;
  bool hasBeenShown_ = false;  // the player has left the main screen for the game
};

}  // namespace UI::GameScreen
