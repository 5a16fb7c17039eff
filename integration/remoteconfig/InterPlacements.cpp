/*
 * Reads the placement list strictly from JSON text, rejecting the whole text for one bad entry,
 * and searches it linearly.
 */
#include "integration/remoteconfig/InterPlacements.h"

#include <algorithm>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace Integration::Scripts::RemoteConfig {

bool InterPlacements::HasPlacement(const std::string& placement) const {
  return std::find(value.begin(), value.end(), placement) != value.end();
}

InterPlacements InterPlacements::Parse(const std::string& text) {
  // The false argument makes malformed text yield a discarded value, not a parser exception, so
  // the caller has only std::invalid_argument to catch.
  nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
  if (json.is_discarded()) throw std::invalid_argument("not valid JSON");
  if (!json.is_object()) throw std::invalid_argument("expected a JSON object");
  auto list = json.find("value");
  if (list == json.end() || !list->is_array())
    throw std::invalid_argument("\"value\" must be an array of texts");
  InterPlacements placements;
  for (const nlohmann::json& item : *list) {
    // For ["main_screen", 5] the 5 throws, and the "main_screen" already collected is dropped.
    if (!item.is_string()) throw std::invalid_argument("\"value\" must hold texts only");
    placements.value.push_back(item.get<std::string>());
  }
  return placements;
}

}  // namespace Integration::Scripts::RemoteConfig
