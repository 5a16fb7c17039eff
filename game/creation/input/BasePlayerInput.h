// The three input events and their subscription, shared by every input variant; a variant
// polls its source once per frame (Tick) and pushes the events. Each event starts with one
// empty handler, so raising it never meets an empty list.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Event.h"
#include "engine/core/Time.h"
#include "engine/di/Deps.h"
#include "engine/di/Lifecycle.h"
#include "engine/input/Input.h"
#include "game/creation/input/IPlayerInput.h"
#include "game/creation/input/PlayerInputSettings.h"

namespace VarnelCommon::PlayerInput {

class BasePlayerInput : public IPlayerInput, public engine::di::ITickable {
 public:
  using Interfaces = engine::di::Interfaces<IPlayerInput>;
  BasePlayerInput();

  void Inject(PlayerInputSettings& inputSettings) { settings = &inputSettings; }

  void Subscribe(IInputListener& listener) override;
  void Unsubscribe(IInputListener& listener) override;
  void Subscribe(IHoldListener& listener) override;
  void Unsubscribe(IHoldListener& listener) override;
  void Subscribe(IDragListener& listener) override;
  void Unsubscribe(IDragListener& listener) override;
  void Subscribe(IInputFinishedListener& listener) override;
  void Unsubscribe(IInputFinishedListener& listener) override;

  void PushTouchEndEvent() { touchEndEvent.Invoke(); }
  void PushDragEvent(glm::vec2 value) { dragEvent.Invoke(value); }
  void PushHoldEvent(glm::vec2 value) { holdEvent.Invoke(value); }

  engine::Event<> touchEndEvent;
  engine::Event<glm::vec2> dragEvent;
  engine::Event<glm::vec2> holdEvent;
  PlayerInputSettings* settings = nullptr;

 protected:
  // One frame of the shared poll: `isDown` and `p` (pixels) come from the variant's source,
  // `holdPosition` turns p into what the hold event carries.
  void Poll(bool isDown, glm::vec2 p, glm::vec2 screenSize, double now, glm::vec2 holdPosition);

  glm::vec2 prevPos{0.0f};
  bool touchExisted = false;
  float lastMoveTime = 0.0f;  // seconds since the scene was loaded

 private:
  const PlayerInputSettings& Settings() const;
};

}  // namespace VarnelCommon::PlayerInput
