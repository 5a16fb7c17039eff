/*
 * Turns raw pointer and key events into per-frame state. BeginFrame must run before a frame's
 * events: it clears the one-frame flags and drops the touches whose ids PointerUp queued in
 * endedIds_, so an ended touch stays readable in the frame it ended. Pointer id 0 drives the mouse
 * fields as well as a touch.
 */
#include "engine/input/Input.h"

#include <algorithm>

namespace engine {

void Input::BeginFrame() {
  // Touches that ended last frame are gone; the rest become stationary until they move.
  std::erase_if(touches_, [this](const Touch& t) {
    return std::find(endedIds_.begin(), endedIds_.end(), t.fingerId) != endedIds_.end();
  });
  endedIds_.clear();
  for (Touch& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = glm::vec2(0.0f);
  }
  mouseDown_ = false;
  mouseUp_ = false;
  keysDown_.fill(false);
  keysUp_.fill(false);
}

Touch* Input::FindTouch(int id) {
  for (Touch& t : touches_)
    if (t.fingerId == id) return &t;
  return nullptr;
}

void Input::PointerDown(int id, glm::vec2 position) {
  if (id == 0) {
    mouseHeld_ = true;
    mouseDown_ = true;
    mousePosition_ = position;
  }
  if (Touch* t = FindTouch(id)) {
    t->position = position;
    t->phase = TouchPhase::Began;
    // The finger came down again before its ended touch was dropped; without this the next
    // BeginFrame would remove the live touch.
    std::erase(endedIds_, id);
    return;
  }
  touches_.push_back({id, position, glm::vec2(0.0f), TouchPhase::Began});
}

void Input::PointerMove(int id, glm::vec2 position) {
  if (id == 0) mousePosition_ = position;
  Touch* t = FindTouch(id);
  if (t == nullptr) return;  // hovering mouse: no touch
  // Summed over the frame: moves from 10 to 14 to 20 give a delta of 10.
  t->deltaPosition += position - t->position;
  t->position = position;
  if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
}

void Input::PointerUp(int id, glm::vec2 position) {
  if (id == 0) {
    mouseHeld_ = false;
    mouseUp_ = true;
    mousePosition_ = position;
  }
  Touch* t = FindTouch(id);
  if (t == nullptr) return;
  t->deltaPosition += position - t->position;
  t->position = position;
  t->phase = TouchPhase::Ended;
  endedIds_.push_back(id);
}

void Input::KeyDown(int key) {
  if (!InRange(key)) return;
  auto k = static_cast<std::size_t>(key);
  // Repeated downs of a held key do not raise the flag again.
  if (!keysHeld_[k]) keysDown_[k] = true;
  keysHeld_[k] = true;
}

void Input::KeyUp(int key) {
  if (!InRange(key)) return;
  auto k = static_cast<std::size_t>(key);
  keysHeld_[k] = false;
  keysUp_[k] = true;
}

}  // namespace engine
