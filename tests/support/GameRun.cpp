/*
 * Builds run options, starts a runner with them and steps it until a scene's context can be handed
 * to the test. StartGame has to come before the frame helpers, which work on the runner it made.
 */
#include "tests/support/GameRun.h"

#include "engine/core/SceneManager.h"

namespace test_support {

program::RunOptions GameRunOptions(const TempFolder& data, float dt) {
  program::RunOptions options;
  options.assetRoot = MILLINER_SOURCE_DIR "/assets";
  options.dataDir = data.root().string();
  options.fixedDt = dt;
  return options;
}

bool StartGame(std::unique_ptr<program::GameRunner>& runner, const program::RunOptions& options,
               engine::Backend& backend, std::string* error) {
  runner = std::make_unique<program::GameRunner>(options, backend);
  return runner->Start(error);
}

engine::Scene* LoadedScene(program::GameRunner& runner, const std::string& name) {
  engine::Scene* scene = runner.engine().scenes().GetSceneByName(name);
  return scene != nullptr && scene->isLoaded() ? scene : nullptr;
}

// The lookup follows a frame, so one frame runs even if the scene is already loaded, and a
// maxFrames of 0 gives nullptr. A loaded scene without a context keeps the loop going.
engine::di::Context* FramesUntilLoaded(program::GameRunner& runner, const std::string& name, int maxFrames) {
  engine::di::Context* context = nullptr;
  for (int i = 0; i < maxFrames && context == nullptr; ++i) {
    runner.Frame();
    if (engine::Scene* scene = LoadedScene(runner, name)) context = runner.contexts().ForScene(*scene);
  }
  return context;
}

void Frames(program::GameRunner& runner, int n) {
  for (int i = 0; i < n; ++i) runner.Frame();
}

}  // namespace test_support
