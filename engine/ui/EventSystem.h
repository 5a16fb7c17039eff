// Routes the first pointer of one engine to the UI: pointer down, up and click, and
// begin-drag, drag and end-drag once the pointer has moved `dragThreshold` pixels, each to
// the front-most raycast target under the pointer (see UiRaycast.h) or the nearest of its
// ancestors that handles the event (see EventHandlers.h). Depends on core, input and ui.
//
// Wiring: one per Engine, made after the Engine and before the contexts start, kept as
// long as the Engine (or longer):
//   auto events = std::make_unique<engine::ui::EventSystem>(engine);
// It is not a scene component, so it serves every canvas of every loaded scene and lives
// through scene loads.
//
// When it runs: in the engine's input phase, right before components' Update, so that a
// handler runs in the frame of its touch and before any Update sees the frame. A query
// (IsPointerOverUi, Process) made earlier in the frame processes the pointer then; it is
// never processed twice in one frame.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Event.h"
#include "engine/core/Fwd.h"
#include "engine/ui/PointerEventData.h"

namespace engine::ui {

class EventSystem {
 public:
  // Hooks into `engine`'s frame; throws std::logic_error if it already has one.
  explicit EventSystem(Engine& engine);
  ~EventSystem();
  EventSystem(const EventSystem&) = delete;
  EventSystem& operator=(const EventSystem&) = delete;

  // The event system of `engine`, or null.
  static EventSystem* Of(const Engine& engine);

  // Distance from the press, in pixels, before a pointer held down starts a drag.
  float dragThreshold() const { return dragThreshold_; }
  void SetDragThreshold(float pixels) { dragThreshold_ = pixels < 0.0f ? 0.0f : pixels; }

  // Handles this frame's pointer input unless that has already happened this frame.
  void Process();
  // Whether the first pointer, held or released this frame, is over a raycast target
  // (false while no pointer is down, so a hovering mouse never counts).
  bool IsPointerOverUi();
  // Whether a raycast target is at `screen` now.
  bool IsPointerOverUi(glm::vec2 screen) const;
  // The press being followed, or null when no pointer is down.
  const PointerEventData* currentPointer() const { return isPressed_ ? &data_ : nullptr; }

  // Raised when a button or a toggle takes a click (before its own handlers), so a game can
  // answer every tap the same way, with a click sound.
  Event<> onButtonClick;

 private:
  // An object remembered across frames; reads null once it is destroyed.
  struct Target {
    GameObject* object = nullptr;
    std::weak_ptr<const void> alive;
    GameObject* get() const { return alive.expired() ? nullptr : object; }
  };
  static Target Remember(GameObject* object);

  void Press(int fingerId, glm::vec2 position);
  void Move(glm::vec2 position);
  void Release(glm::vec2 position, bool isCanceled);
  void Detach();

  Engine* engine_;
  bool isAttached_ = true;
  HandlerId tickHandler_ = 0;
  HandlerId shutdownHandler_ = 0;
  float dragThreshold_ = 10.0f;  // pixels
  std::int64_t processedFrame_ = -2;

  bool isPressed_ = false;
  PointerEventData data_;
  Target pressHit_;
  Target upTarget_;
  Target clickTarget_;
  Target dragTarget_;
  bool isEligibleForClick_ = false;
  bool isOverUi_ = false;          // this frame's answer for IsPointerOverUi()
  bool isOverUiKnown_ = false;     // set by this frame's press, move or release
  std::vector<int> knownFingers_;  // touches still down at the end of the last processing
};

}  // namespace engine::ui
