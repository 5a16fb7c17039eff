/*
 * Polls three keys each frame and sets the engine's time scale, using a routine for the step that
 * spans two frames.
 */
#include "app/FreezeTimeService.h"

#include "engine/async/Routine.h"
#include "engine/core/Engine.h"

namespace Core {

void FreezeTimeService::Update() {
  engine::Input& input = engine().input();
  engine::Time& time = engine().time();
  if (input.GetKeyDown(engine::KeyP)) time.SetTimeScale(0.0f);
  if (input.GetKeyDown(engine::KeyC)) time.SetTimeScale(1.0f);
  if (input.GetKeyDown(engine::KeyN)) StartRoutine(PlayOneFrame());
}

engine::Routine FreezeTimeService::PlayOneFrame() {
  engine().time().SetTimeScale(1.0f);
  co_await engine::NextFrame{};
  // Time ends up frozen even if it was running before the step.
  engine().time().SetTimeScale(0.0f);
}

}  // namespace Core
