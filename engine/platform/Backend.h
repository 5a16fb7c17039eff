// The small contract every platform backend (headless, SDL window, browser) fulfils:
// hand over the events since the last frame, tell the screen size and the clock, and
// present a drawn frame. The backend owns the loop and calls the game's Frame().
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Engine.h"

namespace engine {

class Backend {
 public:
  virtual ~Backend() = default;
  // Events since the previous call, in the order they happened.
  virtual void PollEvents(std::vector<PlatformEvent>& out) = 0;
  virtual glm::ivec2 ScreenSize() const = 0;
  // Monotonic wall-clock seconds.
  virtual double NowSeconds() const = 0;
  // Shows the frame just drawn (nothing to do without a window).
  virtual void Present() = 0;
  // Short name for logs: "headless", "sdl", "web".
  virtual const char* Name() const = 0;
};

}  // namespace engine
