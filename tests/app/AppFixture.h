// A bare engine with tweens, for tests of single app components built in code.
#pragma once

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/tween/TweenManager.h"

// A platform event of `kind`; `flag` for focus and pause, `key` for key events.
inline engine::PlatformEvent MakeEvent(engine::PlatformEvent::Kind kind, bool flag = false, int key = 0) {
  engine::PlatformEvent e;
  e.kind = kind;
  e.flag = flag;
  e.key = key;
  return e;
}

struct AppFixture {
  explicit AppFixture(const char* assets = MILLINER_SOURCE_DIR "/assets") : engine(assets) {
    engine::Log::SetEchoToStderr(false);
    engine.SetTweens(&tweens);
    engine.onTweens.Add(
        [this] { tweens.Update(engine.time().deltaTime(), engine.time().unscaledDeltaTime()); });
  }
  ~AppFixture() {
    engine.Shutdown();
    engine::Log::SetEchoToStderr(true);
  }
  engine::GameObject& Make(const char* name, bool isRect = false) {
    return engine.CreateObject(name, &engine.scenes().persistentScene(), isRect);
  }
  void Frames(int n, float dt, std::vector<engine::PlatformEvent> events = {}) {
    for (int i = 0; i < n; ++i) engine.Frame(dt, i == 0 ? events : std::vector<engine::PlatformEvent>{});
  }

  engine::tween::TweenManager tweens;
  engine::Engine engine;
};
