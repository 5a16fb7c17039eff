/*
 * Turns scene types into names and passes them to the engine's scene manager. Only the
 * asynchronous load holds any logic: it polls the operation once per scheduler turn.
 */
#include "app/SceneLoader.h"

#include <stdexcept>

namespace Core::Scenes {

SceneLoader::SceneLoader(engine::SceneManager& scenes, engine::RoutineScheduler& scheduler)
    : scenes_(scenes), scheduler_(scheduler) {}

std::string SceneLoader::GetSceneNameByType(SceneType type) {
  switch (type) {
    case SceneType::Loading:
      return "Loading";
    case SceneType::Game:
      return "Game";
    case SceneType::Ui:
      return "Ui";
  }
  return std::to_string(static_cast<int>(type));  // as an enum without a name prints
}

void SceneLoader::LoadScene(const std::string& name) {
  scenes_.LoadScene(name, engine::LoadSceneMode::Single);
}

engine::Task<void> SceneLoader::LoadSceneAsync(SceneType type, engine::LoadSceneMode mode) {
  std::shared_ptr<engine::SceneOperation> operation = scenes_.LoadSceneAsync(GetSceneNameByType(type), mode);
  // Held back until the wait below is over, so the scene cannot activate halfway through it.
  operation->allowSceneActivation = false;
  while (operation->progress < 0.9f) {
    // A failed load may be done without ever reaching 0.9, so without this check inside the loop
    // the task would wait forever.
    if (operation->isDone && !operation->error.empty()) throw std::runtime_error(operation->error);
    co_await scheduler_.Yield();
  }
  operation->allowSceneActivation = true;
}

void SceneLoader::UnloadSceneAsync(SceneType type) {
  scenes_.UnloadSceneAsync(GetSceneNameByType(type));
}

}  // namespace Core::Scenes
