// The start-up flow of each scene, run by the scene's context as its first initialize
// call: splash → loading → game and UI side by side, after which loading removes itself.
#pragma once

#include "app/LoadingBarWidget.h"
#include "app/SceneLoader.h"
#include "engine/async/RoutineScheduler.h"
#include "engine/di/Deps.h"
#include "engine/di/Lifecycle.h"
#include "persistence/DataContainer.h"

namespace Core::Scenes {

class BaseSceneIniter : public engine::di::IInitializable {
 public:
  explicit BaseSceneIniter(SceneLoader& loader) : sceneLoader(loader) {}
  void Initialize() override { RunSceneFlow(); }

 protected:
  virtual void RunSceneFlow() = 0;
  Scenes::SceneLoader& sceneLoader;
};

// Replaces the splash scene with the loading scene.
class SplashSceneIniter : public BaseSceneIniter {
 public:
  using Deps = engine::di::Deps<Scenes::SceneLoader>;
  using BaseSceneIniter::BaseSceneIniter;

 protected:
  void RunSceneFlow() override;
};

// Fills the bar to 90 % while the game and UI scenes load, then to 100 %, and unloads the
// loading scene when the bar reports that it is full.
class LoadingSceneIniter : public BaseSceneIniter, public engine::di::IDisposable {
 public:
  using Deps = engine::di::Deps<LoadingBarWidget, Scenes::SceneLoader, engine::RoutineScheduler>;
  LoadingSceneIniter(LoadingBarWidget& loadingBarWidget, Scenes::SceneLoader& loader,
                     engine::RoutineScheduler& scheduler);

  void Dispose() override;
  void UnloadCurrentScene();

 protected:
  void RunSceneFlow() override;

 private:
  engine::Task<void> LoadGameScenes();

  LoadingBarWidget& loadingBarWidget_;
  engine::RoutineScheduler& scheduler_;
};

// Registers the player's progress record before anything in the game scene reads it.
class GameSceneIniter : public BaseSceneIniter {
 public:
  using Deps = engine::di::Deps<Scenes::SceneLoader, VarnelCommon::SaveSystem::DataContainer>;
  GameSceneIniter(Scenes::SceneLoader& loader, VarnelCommon::SaveSystem::DataContainer& dataContainer)
      : BaseSceneIniter(loader), dataContainer_(dataContainer) {}

 protected:
  void RunSceneFlow() override;

 private:
  VarnelCommon::SaveSystem::DataContainer& dataContainer_;
};

}  // namespace Core::Scenes
