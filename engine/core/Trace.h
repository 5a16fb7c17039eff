// The run trace: one JSON object per line, flushed as written, each stamped with the
// frame number and the scaled game time. Every subsystem that reports to the outside
// (scenes, signals, windows, saves, analytics, ads, log lines) writes through here.
// Closed by default, and then each call costs one branch. Depends on nlohmann-json.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

class Trace {
 public:
  struct Clock {
    std::int64_t frame = 0;
    double time = 0.0;  // scaled game seconds since start
  };

  // Opens FILE for writing (truncating it); false with a reason on failure.
  static bool Open(const std::string& path, std::string* error);
  static void Close();
  static bool IsOpen();

  // The engine installs the clock that stamps every line.
  static void SetClock(std::function<Clock()> clock);

  // Writes {"kind":kind, ...fields, "frame":..,"time":..}; fields must be an object.
  static void Write(const std::string& kind, const nlohmann::ordered_json& fields);
};

}  // namespace engine
