// The input variants: the game's touch variant (holds in screen pixels), the shared
// package's touch variant (holds as a fraction of the screen) and the mouse variant for
// desktop runs (left button as the finger, holds in pixels). Each polls the engine's input
// once per frame in the context's tick.
#pragma once

#include "engine/core/Time.h"
#include "engine/di/Deps.h"
#include "engine/input/Input.h"
#include "game/creation/input/BasePlayerInput.h"

namespace VarnelCommon::PlayerInput {

class TouchPushPlayerInput : public BasePlayerInput {
 public:
  using Deps = engine::di::Deps<engine::Input, engine::Time>;
  TouchPushPlayerInput(engine::Input& input, engine::Time& time) : input_(input), time_(time) {}
  void Tick() override;

 protected:
  engine::Input& input_;
  engine::Time& time_;
  glm::vec2 startPos{0.0f};  // kept for the record; nothing reads it
};

class EditorPlayerInput : public BasePlayerInput {
 public:
  using Deps = engine::di::Deps<engine::Input, engine::Time>;
  EditorPlayerInput(engine::Input& input, engine::Time& time) : input_(input), time_(time) {}
  void Tick() override;

 private:
  engine::Input& input_;
  engine::Time& time_;
};

}  // namespace VarnelCommon::PlayerInput

namespace Game::Input {

class MyTouchPushPlayerInput : public VarnelCommon::PlayerInput::TouchPushPlayerInput {
 public:
  using Deps = engine::di::Deps<engine::Input, engine::Time>;
  using TouchPushPlayerInput::TouchPushPlayerInput;
  void Tick() override;
};

}  // namespace Game::Input
