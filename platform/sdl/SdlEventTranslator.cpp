/*
 * Converts SDL events into engine events, appended to the caller's vector in the order SDL
 * delivered them. Translate sorts by event type and passes window and finger events to Window and
 * Touch. The sizes given to SetSizes feed both the position conversions and Resize events, so they
 * must be current before an event is translated. Held buttons, fingers and pause state are
 * remembered between calls, which lets duplicate or unmatched events be dropped.
 */
#include "platform/sdl/SdlEventTranslator.h"

#include <algorithm>

#include "engine/input/Input.h"

namespace platform {
namespace {

using Kind = engine::PlatformEvent::Kind;

engine::PlatformEvent PointerEvent(Kind kind, int id, glm::vec2 position) {
  engine::PlatformEvent e;
  e.kind = kind;
  e.pointerId = id;
  e.position = position;
  return e;
}

// The flag means focus gained for Focus and now paused for Pause.
engine::PlatformEvent FlagEvent(Kind kind, bool flag) {
  engine::PlatformEvent e;
  e.kind = kind;
  e.flag = flag;
  return e;
}

}  // namespace

// Both sizes are kept at 1 or more, because FromWindow divides by the window size and a zero would
// give infinite positions.
void SdlEventTranslator::SetSizes(glm::ivec2 windowSize, glm::ivec2 drawableSize) {
  windowSize_ = glm::max(windowSize, glm::ivec2(1));
  drawableSize_ = glm::max(drawableSize, glm::ivec2(1));
}

// Window units to drawable pixels at the centre of the pixel, y flipped to point up.
glm::vec2 SdlEventTranslator::FromWindow(int x, int y) const {
  // With a 540x960 window on a 1080x1920 drawable the scale is 2, so a click at (0, 0), the
  // top-left, becomes (1, 1919).
  glm::vec2 scale = glm::vec2(drawableSize_) / glm::vec2(windowSize_);
  return {(static_cast<float>(x) + 0.5f) * scale.x,
          static_cast<float>(drawableSize_.y) - (static_cast<float>(y) + 0.5f) * scale.y};
}

// Finger coordinates run from 0 to 1 across the window with y down, so y = 0 gives the full
// drawable height and y = 1 gives 0. They are already continuous, so no half pixel is added.
glm::vec2 SdlEventTranslator::FromNormalised(float x, float y) const {
  return {x * static_cast<float>(drawableSize_.x), (1.0f - y) * static_cast<float>(drawableSize_.y)};
}

// Letters, digits and function keys are mapped by their offset in a consecutive range, so the
// engine's codes must be consecutive too; digits become their ASCII codes.
int SdlEventTranslator::KeyOf(SDL_Keycode key) {
  if (key >= SDLK_a && key <= SDLK_z) return engine::KeyA + (key - SDLK_a);
  if (key >= SDLK_0 && key <= SDLK_9) return '0' + (key - SDLK_0);
  if (key >= SDLK_F1 && key <= SDLK_F12) return engine::KeyF1 + (key - SDLK_F1);
  struct Entry {
    SDL_Keycode sdl;
    int key;
  };
  static const Entry table[] = {{SDLK_SPACE, engine::KeySpace},         {SDLK_ESCAPE, engine::KeyEscape},
                                {SDLK_RETURN, engine::KeyReturn},       {SDLK_KP_ENTER, engine::KeyReturn},
                                {SDLK_BACKSPACE, engine::KeyBackspace}, {SDLK_TAB, engine::KeyTab}};
  for (const Entry& e : table)
    if (e.sdl == key) return e.key;
  return engine::KeyNone;
}

void SdlEventTranslator::Translate(const SDL_Event& event, std::vector<engine::PlatformEvent>& out) {
  switch (event.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
      out.push_back(engine::PlatformEvent{});  // Kind::Quit
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      inBackground_ = true;
      // Two independent causes share one pause: coming to the foreground while still minimised
      // stays paused.
      SetPaused(minimised_ || inBackground_, out);
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      inBackground_ = false;
      SetPaused(minimised_ || inBackground_, out);
      break;
    case SDL_WINDOWEVENT:
      Window(event.window, out);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // Touches arrive as finger events; SDL's mouse copies of them would be doubles.
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
      // Stored before the held check, so ReleaseAll has the latest position.
      mousePosition_ = FromWindow(event.button.x, event.button.y);
      bool down = event.type == SDL_MOUSEBUTTONDOWN;
      if (down == mouseHeld_) break;  // an up without a down (pressed before focus) or a double down
      mouseHeld_ = down;
      out.push_back(PointerEvent(down ? Kind::PointerDown : Kind::PointerUp, 0, mousePosition_));
      break;
    }
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID) break;
      mousePosition_ = FromWindow(event.motion.x, event.motion.y);
      // Moves are sent with no button held as well, so a receiver must not take one as a drag.
      out.push_back(PointerEvent(Kind::PointerMove, 0, mousePosition_));
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      Touch(event.tfinger, out);
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // Auto-repeat is dropped, so holding a key gives a single KeyDown.
      if (event.key.repeat != 0) break;
      int key = KeyOf(event.key.keysym.sym);
      if (key == engine::KeyNone) break;
      engine::PlatformEvent e;
      e.kind = event.type == SDL_KEYDOWN ? Kind::KeyDown : Kind::KeyUp;
      e.key = key;
      out.push_back(e);
      break;
    }
    default:
      break;
  }
}

void SdlEventTranslator::Window(const SDL_WindowEvent& event, std::vector<engine::PlatformEvent>& out) {
  switch (event.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      out.push_back(FlagEvent(Kind::Focus, true));
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      // The ups go out before the focus event, so its receiver has no pointer still held.
      ReleaseAll(out);
      out.push_back(FlagEvent(Kind::Focus, false));
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
      minimised_ = true;
      SetPaused(minimised_ || inBackground_, out);
      break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
      minimised_ = false;
      SetPaused(minimised_ || inBackground_, out);
      break;
    case SDL_WINDOWEVENT_SIZE_CHANGED: {
      engine::PlatformEvent e;
      e.kind = Kind::Resize;
      // The size comes from the last SetSizes, not from the event, whose numbers are window units
      // rather than pixels.
      e.size = drawableSize_;
      out.push_back(e);
      break;
    }
    default:
      break;
  }
}

void SdlEventTranslator::Touch(const SDL_TouchFingerEvent& event, std::vector<engine::PlatformEvent>& out) {
  if (event.touchId == SDL_MOUSE_TOUCHID) return;  // SDL's touch copy of the mouse
  glm::vec2 position = FromNormalised(event.x, event.y);
  // Finger ids are matched together with their touch device, since two devices may use the same
  // id.
  auto it = std::find_if(fingers_.begin(), fingers_.end(), [&](const Finger& f) {
    return f.touch == event.touchId && f.finger == event.fingerId;
  });
  if (event.type == SDL_FINGERDOWN) {
    if (it != fingers_.end()) return;  // already down
    // With ids 1 and 2 held, lifting 1 frees it and the next finger down takes 1 again, while 2
    // keeps its id.
    int id = FIRST_FINGER_ID;          // the lowest free id, so a lone finger is always the same pointer
    while (std::any_of(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.id == id; })) ++id;
    fingers_.push_back({event.touchId, event.fingerId, id, position});
    out.push_back(PointerEvent(Kind::PointerDown, id, position));
    return;
  }
  if (it == fingers_.end()) return;  // a finger that went down before we were watching
  it->position = position;
  if (event.type == SDL_FINGERMOTION) {
    out.push_back(PointerEvent(Kind::PointerMove, it->id, position));
  } else {
    out.push_back(PointerEvent(Kind::PointerUp, it->id, position));
    // Erasing invalidates the iterator, so the id is read for the up event first.
    fingers_.erase(it);
  }
}

// Ends pointers at their last known positions. Forgetting them also means that a real up arriving
// later finds nothing held and is ignored, so no pointer ends twice.
void SdlEventTranslator::ReleaseAll(std::vector<engine::PlatformEvent>& out) {
  if (mouseHeld_) out.push_back(PointerEvent(Kind::PointerUp, 0, mousePosition_));
  mouseHeld_ = false;
  for (const Finger& f : fingers_) out.push_back(PointerEvent(Kind::PointerUp, f.id, f.position));
  fingers_.clear();
}

void SdlEventTranslator::SetPaused(bool paused, std::vector<engine::PlatformEvent>& out) {
  // Only a change is reported: minimising and then entering the background gives one Pause event.
  if (paused == paused_) return;
  paused_ = paused;
  out.push_back(FlagEvent(Kind::Pause, paused));
}

}  // namespace platform
