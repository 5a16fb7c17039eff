// The placements at which interstitials may be shown, parsed from the remote JSON text
// {"value": ["main_screen", ...]}. Depends on the standard library only.
#pragma once

#include <string>
#include <vector>

namespace Integration::Scripts::RemoteConfig {

struct InterPlacements {
  std::vector<std::string> value;

  // Exact, case-sensitive.
  bool HasPlacement(const std::string& placement) const;

  // The list in `text`; throws std::invalid_argument saying what is wrong when the text is
  // not a JSON object whose "value" is an array of texts.
  static InterPlacements Parse(const std::string& text);
};

}  // namespace Integration::Scripts::RemoteConfig
