/*
 * Runs each scene's start-up step. The splash step swaps scenes directly, the loading step runs as
 * a forgotten task that drives the progress bar, and the game step registers a saved record.
 */
#include "app/SceneIniters.h"

#include "engine/async/WhenAll.h"
#include "game/creation/PlayerData.h"

namespace Core::Scenes {

void SplashSceneIniter::RunSceneFlow() {
  sceneLoader.LoadScene(Scenes::SceneLoader::GetSceneNameByType(SceneType::Loading));
}

LoadingSceneIniter::LoadingSceneIniter(LoadingBarWidget& loadingBarWidget, Scenes::SceneLoader& loader,
                                       engine::RoutineScheduler& scheduler)
    : BaseSceneIniter(loader), loadingBarWidget_(loadingBarWidget), scheduler_(scheduler) {}

void LoadingSceneIniter::RunSceneFlow() {
  scheduler_.Forget(LoadGameScenes());
}

engine::Task<void> LoadingSceneIniter::LoadGameScenes() {
  // Subscribed before the first fill; the fill to 0.9 does not raise this event, only one to 1 or
  // more does.
  loadingBarWidget_.OnProgressBarFilled.Add(this, &LoadingSceneIniter::UnloadCurrentScene);
  loadingBarWidget_.UpdateProgress(0.9f);
  // The game scene is asked for first, so its context exists before the UI scene's.
  engine::Task<void> game = sceneLoader.LoadSceneAsync(SceneType::Game, engine::LoadSceneMode::Additive);
  // Additive mode keeps the loading scene, and so the bar, alive meanwhile.
  engine::Task<void> ui = sceneLoader.LoadSceneAsync(SceneType::Ui, engine::LoadSceneMode::Additive);
  co_await engine::WhenAll(std::move(game), std::move(ui));
  // Unloading waits for this animation to complete, not merely for the scenes.
  loadingBarWidget_.UpdateProgress(1.0f);
}

void LoadingSceneIniter::UnloadCurrentScene() {
  sceneLoader.UnloadSceneAsync(SceneType::Loading);
}

void LoadingSceneIniter::Dispose() {
  loadingBarWidget_.OnProgressBarFilled.Remove(this, &LoadingSceneIniter::UnloadCurrentScene);
}

void GameSceneIniter::RunSceneFlow() {
  dataContainer_.RegisterSaveable(std::make_unique<Game::Data::PlayerData>());
}

}  // namespace Core::Scenes
