/*
 * Parses dotted versions and compares the installed one with the remote minimum. Both texts are
 * parsed afresh at each question, and one that does not parse throws instead of giving an answer.
 */
#include "ui/appupdate/AppVersionComparerService.h"

#include <cstdint>
#include <limits>
#include <stdexcept>

namespace UI::AppUpdate {

std::optional<AppVersion> AppVersion::Parse(const std::string& text) {
  AppVersion version;
  std::size_t count = 0;
  std::size_t at = 0;
  while (true) {
    if (count == version.parts.size()) return std::nullopt;  // a fifth part
    long long value = 0;
    std::size_t digits = 0;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at, ++digits) {
      value = value * 10 + (text[at] - '0');
      // Checked after each digit: value is at most 2147483647 before the next multiplication, so
      // long long cannot overflow.
      if (value > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
    }
    if (digits == 0) return std::nullopt;  // empty part, sign, space or other character
    version.parts[count++] = value;
    if (at == text.size()) break;
    if (text[at] != '.') return std::nullopt;
    // A trailing dot, as in "1.2.", leads to a part without digits and is refused.
    ++at;
  }
  if (count < 2) return std::nullopt;
  return version;
}

namespace {
AppVersion ParseOrThrow(const std::string& text, const char* what) {
  std::optional<AppVersion> version = AppVersion::Parse(text);
  if (!version)
    throw std::invalid_argument(std::string("AppVersionComparerService: ") + what + " '" + text +
                                "' is not a version of two to four dotted numbers");
  return *version;
}
}  // namespace

bool AppVersionComparerService::IsUpdateApp() const {
  AppVersion installed = ParseOrThrow(applicationVersion_, "the application's version");
  AppVersion minimal = ParseOrThrow(gameRemoteConfig_.minimalAppVersion, "minimal_app_version");
  // Parts compare as numbers: installed 1.9 is below minimal 1.10, though as text it would sort
  // above.
  return installed < minimal;
}

}  // namespace UI::AppUpdate
