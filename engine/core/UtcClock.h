// The game's UTC clock, the one source of "now" for everything the game stamps with a date
// (sessions, event times, install time). It reads the system clock, unless a run starts it
// at a chosen moment: from then on it moves only as the engine's frames pass, so a run with a
// fixed frame time sees the same dates every time. Depends on nothing.
#pragma once

#include <chrono>
#include <optional>

namespace engine {

class UtcClock {
 public:
  using TimePoint = std::chrono::system_clock::time_point;

  // The current UTC time.
  TimePoint Now() const {
    if (!start_) return std::chrono::system_clock::now();
    return *start_ + std::chrono::duration_cast<std::chrono::system_clock::duration>(elapsed_);
  }
  // From now on the clock reads `start`, then advances with Advance() only.
  void StartAt(TimePoint start) {
    start_ = start;
    elapsed_ = {};
  }
  // True when the clock was started at a chosen moment instead of following the system's.
  bool isStarted() const { return start_.has_value(); }
  // Engine side: `seconds` of frame time went by (ignored while following the system clock).
  void Advance(double seconds) {
    if (start_ && seconds > 0.0) elapsed_ += std::chrono::duration<double>(seconds);
  }

 private:
  std::optional<TimePoint> start_;
  std::chrono::duration<double> elapsed_{};
};

}  // namespace engine
