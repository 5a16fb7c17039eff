// The description on POSIX systems, from uname(2). The kernel release is cut at its first '-'
// ("6.1.0-13-amd64" -> "6.1.0"): the distribution's build suffix says nothing about the device,
// and a dash followed by digits would read like an Android API level to device checks.
#include "engine/platform/OperatingSystem.h"

#include <sys/utsname.h>

namespace engine {

namespace {

std::string Describe() {
  utsname names{};
  if (uname(&names) != 0) return "unknown operating system";
  std::string release = names.release;
  if (const std::size_t dash = release.find('-'); dash != std::string::npos) release.resize(dash);
  std::string description = names.sysname;
  if (!release.empty()) description += " " + release;
  if (names.machine[0] != '\0') description += std::string(" ") + names.machine;
  return description.empty() ? "unknown operating system" : description;
}

}  // namespace

const std::string& OperatingSystemDescription() {
  static const std::string description = Describe();
  return description;
}

}  // namespace engine
