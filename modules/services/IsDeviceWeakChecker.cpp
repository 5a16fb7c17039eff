/*
 * Parses an API level out of the operating-system text and keeps the result in one function-local
 * state shared by both getters and the setter. Whichever of those three is called first runs the
 * parse and logs its outcome; later calls only read or write the stored state. A setter call
 * therefore changes the weak flag for later readers but leaves the level as it was parsed.
 */
#include "modules/services/IsDeviceWeakChecker.h"

#include <cctype>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/OperatingSystem.h"

namespace VarnelCommon::Utils {

std::optional<std::int32_t> IsDeviceWeakChecker::ReadApiLevel(std::string_view description) {
  const std::size_t dash = description.find('-');
  if (dash == std::string_view::npos) return std::nullopt;
  // Up to three: a description may end right after the level.
  std::string_view digits = description.substr(dash + 1, 3);
  // Surrounding white space is allowed, as is a leading sign; three characters hold no more.
  while (!digits.empty() && std::isspace(static_cast<unsigned char>(digits.front())) != 0)
    digits.remove_prefix(1);
  while (!digits.empty() && std::isspace(static_cast<unsigned char>(digits.back())) != 0)
    digits.remove_suffix(1);
  bool isNegative = false;
  if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) {
    isNegative = digits.front() == '-';
    digits.remove_prefix(1);
  }
  // Nothing is left when the dash ends the text, or when only white space or a lone sign follows
  // it.
  if (digits.empty()) return std::nullopt;
  std::int32_t value = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    // Cannot overflow: three characters give at most 999.
    value = value * 10 + (c - '0');
  }
  return isNegative ? -value : value;
}

IsDeviceWeakChecker::State& IsDeviceWeakChecker::Computed() {
  // The initialiser runs once, even if several threads arrive together.
  static State state = [] {
    State s;
    const std::string& description = engine::OperatingSystemDescription();
    if (const std::optional<std::int32_t> level = ReadApiLevel(description)) {
      s.androidAPILevel = *level;
      // Level 26 is weak, 27 is not.
      s.isDeviceWeak = *level < MIN_STRONG_API_LEVEL;
      engine::Log::Info("Android API level - " + std::to_string(*level));
    } else {
      engine::Log::Info("Android API level - none in '" + description + "'; the device is not taken as weak");
    }
    return s;
  }();
  return state;
}

std::int32_t IsDeviceWeakChecker::androidAPILevel() {
  return Computed().androidAPILevel;
}

bool IsDeviceWeakChecker::IsDeviceWeak() {
  return Computed().isDeviceWeak;
}

void IsDeviceWeakChecker::SetIsDeviceWeak(bool isWeak) {
  Computed().isDeviceWeak = isWeak;
}

}  // namespace VarnelCommon::Utils
