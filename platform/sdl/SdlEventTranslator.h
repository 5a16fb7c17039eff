// Turns SDL events into the engine's platform events: the left mouse button is pointer 0,
// fingers are pointers 1 and up, positions are drawable pixels with the origin at the
// bottom-left; focus, pause (background or minimised), resize and quit. Holds the little
// state that needs (finger slots, held buttons, pause state). Only platform/sdl sees SDL.
#pragma once

#include <cstdint>
#include <vector>

#include <SDL2/SDL.h>
#include <glm/glm.hpp>

#include "engine/core/Engine.h"

namespace platform {

class SdlEventTranslator {
 public:
  // Pointer ids of fingers start here, so they never meet the mouse's 0.
  static constexpr int FIRST_FINGER_ID = 1;

  // Sizes used to convert positions: the window in SDL's (logical) units, the drawable in pixels.
  void SetSizes(glm::ivec2 windowSize, glm::ivec2 drawableSize);
  glm::ivec2 drawableSize() const { return drawableSize_; }

  // Appends the platform events `event` means (none for events the game does not use).
  void Translate(const SDL_Event& event, std::vector<engine::PlatformEvent>& out);
  // Ends every held pointer (focus lost: their up events would go elsewhere).
  void ReleaseAll(std::vector<engine::PlatformEvent>& out);

  // The engine key of an SDL key code; KeyNone for keys the game has no code for.
  static int KeyOf(SDL_Keycode key);

 private:
  struct Finger {
    SDL_TouchID touch = 0;
    SDL_FingerID finger = 0;
    int id = 0;
    glm::vec2 position{0.0f};
  };

  glm::vec2 FromWindow(int x, int y) const;
  glm::vec2 FromNormalised(float x, float y) const;
  void Window(const SDL_WindowEvent& event, std::vector<engine::PlatformEvent>& out);
  void Touch(const SDL_TouchFingerEvent& event, std::vector<engine::PlatformEvent>& out);
  void SetPaused(bool paused, std::vector<engine::PlatformEvent>& out);

  glm::ivec2 windowSize_{1, 1};
  glm::ivec2 drawableSize_{1, 1};
  std::vector<Finger> fingers_;
  bool mouseHeld_ = false;
  glm::vec2 mousePosition_{0.0f};
  bool minimised_ = false;
  bool inBackground_ = false;
  bool paused_ = false;
};

}  // namespace platform
