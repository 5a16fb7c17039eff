// Helpers for tests that run the whole game on the program's runner: the options they start
// it with, starting it, and frames until a scene is up.
#pragma once

#include <memory>
#include <string>

#include "engine/contexts/Contexts.h"
#include "engine/core/Scene.h"
#include "engine/platform/Backend.h"
#include "program/GameRunner.h"
#include "tests/support/TempFolder.h"

namespace test_support {

// The repository's assets, `data` as the player's data folder and a fixed frame time of `dt`
// seconds, so that runs are the same from one machine to the next.
program::RunOptions GameRunOptions(const TempFolder& data, float dt);

// Makes the runner over `backend` into `runner` and starts it; false, with the reason in
// `error`, when it did not start (the runner is kept either way, for the caller to drop).
bool StartGame(std::unique_ptr<program::GameRunner>& runner, const program::RunOptions& options,
               engine::Backend& backend, std::string* error);

// The scene named `name` once it is loaded; nullptr while it is not.
engine::Scene* LoadedScene(program::GameRunner& runner, const std::string& name);

// Runs frames until the scene named `name` is loaded, at most `maxFrames`; its context then,
// or nullptr when it did not load in time.
engine::di::Context* FramesUntilLoaded(program::GameRunner& runner, const std::string& name, int maxFrames);

void Frames(program::GameRunner& runner, int n);

}  // namespace test_support
