// The game screen's controller: turns the game signals into the view's caption, progress
// bar and step images, sets the ordered hat's picture when a creation starts, and reacts to
// the view's victory and loose buttons. Subscribes to the hub for the life of the scene.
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
  // Leaves the view; the hub subscriptions stay as long as the scene.
  void Dispose() override;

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
  bool isPreparingFinished_ = false;
};

}  // namespace UI::GameScreen
