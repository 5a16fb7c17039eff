// Input state of one frame: touches, the mouse button and position, keys, screen size.
// The engine feeds it the platform's events once per frame, before anything reads it;
// "went down" and "went up" flags therefore hold for exactly one frame. On desktop the
// mouse's left button also acts as the first touch, so one-finger play works with both.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  glm::vec2 position{0.0f};       // screen pixels, origin bottom-left
  glm::vec2 deltaPosition{0.0f};  // since last frame
  TouchPhase phase = TouchPhase::Began;
};

// Keys the game and its debug tools use; letters map to their upper-case ASCII code and
// digits to theirs, keys without a character sit above the ASCII range.
enum Key : int {
  KeyNone = 0,
  KeyBackspace = 8,
  KeyTab = 9,
  KeyReturn = 13,
  KeyEscape = 27,
  KeySpace = 32,
  KeyA = 'A',
  KeyC = 'C',
  KeyN = 'N',
  KeyP = 'P',
  KeyZ = 'Z',
  KeyF1 = 0x101,
  KeyF2,
  KeyF3,
  KeyF4,
  KeyF5,
  KeyF6,
  KeyF7,
  KeyF8,
  KeyF9,
  KeyF10,
  KeyF11,
  KeyF12
};

class Input {
 public:
  int touchCount() const { return static_cast<int>(touches_.size()); }
  const Touch& GetTouch(int index) const { return touches_.at(static_cast<std::size_t>(index)); }
  const std::vector<Touch>& touches() const { return touches_; }

  // Button 0 is the left (primary) button.
  bool GetMouseButton(int button) const { return button == 0 && mouseHeld_; }
  bool GetMouseButtonDown(int button) const { return button == 0 && mouseDown_; }
  bool GetMouseButtonUp(int button) const { return button == 0 && mouseUp_; }
  glm::vec2 mousePosition() const { return mousePosition_; }

  bool GetKey(int key) const { return InRange(key) && keysHeld_[static_cast<std::size_t>(key)]; }
  bool GetKeyDown(int key) const { return InRange(key) && keysDown_[static_cast<std::size_t>(key)]; }
  bool GetKeyUp(int key) const { return InRange(key) && keysUp_[static_cast<std::size_t>(key)]; }

  glm::ivec2 screenSize() const { return screenSize_; }

  // Engine side: the platform's raw events of one frame, applied in order.
  void BeginFrame();
  void PointerDown(int id, glm::vec2 position);
  void PointerMove(int id, glm::vec2 position);
  void PointerUp(int id, glm::vec2 position);
  void KeyDown(int key);
  void KeyUp(int key);
  void SetScreenSize(glm::ivec2 size) { screenSize_ = size; }

 private:
  static bool InRange(int key) { return key > 0 && key < kKeyCount; }
  Touch* FindTouch(int id);

  static constexpr int kKeyCount = 512;
  std::vector<Touch> touches_;
  std::vector<int> endedIds_;  // touches to drop at the next frame
  bool mouseHeld_ = false;
  bool mouseDown_ = false;
  bool mouseUp_ = false;
  glm::vec2 mousePosition_{0.0f};
  std::array<bool, kKeyCount> keysHeld_{};
  std::array<bool, kKeyCount> keysDown_{};
  std::array<bool, kKeyCount> keysUp_{};
  glm::ivec2 screenSize_{1080, 1920};
};

}  // namespace engine
