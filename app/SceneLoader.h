// Loads and unloads the game's scenes by type. Stateless; the only way the game and UI
// scenes are loaded.
#pragma once

#include <string>

#include "app/SceneType.h"
#include "engine/async/RoutineScheduler.h"
#include "engine/async/Task.h"
#include "engine/core/SceneManager.h"
#include "engine/di/Deps.h"

namespace Core::Scenes {

class SceneLoader {
 public:
  using Deps = engine::di::Deps<engine::SceneManager, engine::RoutineScheduler>;
  SceneLoader(engine::SceneManager& scenes, engine::RoutineScheduler& scheduler);

  // "Loading", "Game", "Ui".
  static std::string GetSceneNameByType(SceneType type);
  // Replaces every loaded scene with the named one.
  void LoadScene(const std::string& name);
  // Completes once the scene is loaded and allowed to activate (it activates at the start
  // of the next frame); faults when the scene cannot be loaded.
  engine::Task<void> LoadSceneAsync(SceneType type, engine::LoadSceneMode mode);
  // Starts unloading and returns at once.
  void UnloadSceneAsync(SceneType type);

 private:
  engine::SceneManager& scenes_;
  engine::RoutineScheduler& scheduler_;
};

}  // namespace Core::Scenes
