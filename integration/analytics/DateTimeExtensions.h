// Unix time in milliseconds for analytics timestamps. Callers pass the game's UTC time
// (engine::UtcClock), never the system clock directly.
#pragma once

#include <chrono>
#include <cstdint>

namespace Integration::Scripts::Analytics {

struct DateTimeExtensions {
  using DateTime = std::chrono::system_clock::time_point;

  // 1970-01-01 00:00:00 UTC.
  static constexpr DateTime UnixEpoch{};

  // Whole milliseconds from UnixEpoch to `dateTime`, the fraction cut off.
  static std::int64_t NowUnixWithMillis(DateTime dateTime) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(dateTime - UnixEpoch).count();
  }
};

}  // namespace Integration::Scripts::Analytics
