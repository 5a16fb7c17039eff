// The frame-time graph a maintainer toggles over the game (F3): the last frames' CPU and GPU
// milliseconds, filled by the program once a frame and drawn by the render device over the
// UI. Data only; knows nothing of the device or the platform.
#pragma once

#include <array>
#include <cstddef>

namespace engine {

class FrameGraph {
 public:
  static constexpr int CAPACITY = 120;  // frames shown, newest at the right

  bool isVisible = false;

  // One frame: its CPU milliseconds and its GPU milliseconds (negative when not known).
  void Add(float cpuMs, float gpuMs) {
    cpu_[static_cast<std::size_t>(next_)] = cpuMs;
    gpu_[static_cast<std::size_t>(next_)] = gpuMs;
    next_ = (next_ + 1) % CAPACITY;
    if (count_ < CAPACITY) ++count_;
  }
  int count() const { return count_; }
  // The frame `age` frames before the newest (0 is the newest); age < count().
  float cpuAt(int age) const { return cpu_[Index(age)]; }
  float gpuAt(int age) const { return gpu_[Index(age)]; }

 private:
  std::size_t Index(int age) const {
    return static_cast<std::size_t>((next_ - 1 - age + 2 * CAPACITY) % CAPACITY);
  }
  std::array<float, CAPACITY> cpu_{};
  std::array<float, CAPACITY> gpu_{};
  int next_ = 0;
  int count_ = 0;
};

}  // namespace engine
