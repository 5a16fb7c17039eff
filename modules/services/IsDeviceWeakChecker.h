// Whether the device counts as weak: an Android device below API level 27. The level is read
// once, on first use, from the operating-system description: the three characters after its
// first '-' (fewer at the end of the text), "Android OS 9 / API-28 (...)" -> 28. A description
// without one (every desktop and browser) has no API level: such a device is not weak, and the
// level reads 0.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace VarnelCommon::Utils {

class IsDeviceWeakChecker {
 public:
  static constexpr std::int32_t MIN_STRONG_API_LEVEL = 27;

  // The API level read from the description, 0 when it has none.
  static std::int32_t androidAPILevel();
  static bool IsDeviceWeak();
  static void SetIsDeviceWeak(bool isWeak);

  // The API level in `description`, or nothing when it has none.
  static std::optional<std::int32_t> ReadApiLevel(std::string_view description);

 private:
  struct State {
    std::int32_t androidAPILevel = 0;
    bool isDeviceWeak = false;
  };
  static State& Computed();
};

}  // namespace VarnelCommon::Utils
