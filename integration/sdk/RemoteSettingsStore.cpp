/*
 * Keeps two JSON objects: what the server would answer and what was last fetched. Setting server
 * values changes only the first; Fetch copies it over the second, and the getters read only the
 * second. A getter gives no value when the key is absent or its JSON type does not fit, so callers
 * can fall back to a default of their own.
 */
#include "integration/sdk/RemoteSettingsStore.h"

#include <limits>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/json/Format.h"

namespace Integration::Sdk {

// The pointer leads into values_, so it holds only until the next Fetch replaces them; the getters
// copy the value out at once.
const nlohmann::json* RemoteSettingsStore::Find(const std::string& key) const {
  auto it = values_.find(key);
  return it == values_.end() ? nullptr : &*it;
}

bool RemoteSettingsStore::HasKey(const std::string& key) const {
  return Find(key) != nullptr;
}

std::optional<std::string> RemoteSettingsStore::GetString(const std::string& key) const {
  const nlohmann::json* value = Find(key);
  if (value == nullptr || !value->is_string()) return std::nullopt;
  return value->get<std::string>();
}

std::optional<std::int32_t> RemoteSettingsStore::GetInt(const std::string& key) const {
  const nlohmann::json* value = Find(key);
  if (value == nullptr || !value->is_number_integer()) return std::nullopt;
  // Unsigned values are compared as unsigned first. Read as int64, 18446744073709551615 would
  // become -1 and pass the range test below.
  if (value->is_number_unsigned()) {
    auto u = value->get<std::uint64_t>();
    if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) return std::nullopt;
    return static_cast<std::int32_t>(u);
  }
  auto i = value->get<std::int64_t>();
  if (i < std::numeric_limits<std::int32_t>::min() || i > std::numeric_limits<std::int32_t>::max())
    return std::nullopt;
  return static_cast<std::int32_t>(i);
}

std::optional<float> RemoteSettingsStore::GetFloat(const std::string& key) const {
  const nlohmann::json* value = Find(key);
  // Whole numbers are accepted too, so a stored 3 is readable by both GetInt and GetFloat, while
  // 3.0 is readable by GetFloat alone.
  if (value == nullptr || !value->is_number()) return std::nullopt;
  // A double beyond float's range has no float value (converting it is undefined).
  const double number = value->get<double>();
  if (number < -std::numeric_limits<float>::max() || number > std::numeric_limits<float>::max())
    return std::nullopt;
  return static_cast<float>(number);
}

std::optional<bool> RemoteSettingsStore::GetBool(const std::string& key) const {
  const nlohmann::json* value = Find(key);
  if (value == nullptr || !value->is_boolean()) return std::nullopt;
  return value->get<bool>();
}

void RemoteSettingsStore::SetServerValues(nlohmann::json values) {
  if (!values.is_object())
    throw std::invalid_argument("remote settings must be a JSON object of key to value");
  server_ = std::move(values);
}

std::string RemoteSettingsStore::CheckText(const std::string& text) {
  // Size comes first, so the depth scan runs over at most 1048576 bytes; a text of 1048577 bytes
  // is refused here.
  if (text.size() > MAX_TEXT_SIZE)
    return std::to_string(text.size()) + " bytes, over the limit of " + std::to_string(MAX_TEXT_SIZE) +
           " bytes";
  if (engine::json::NestingDepth(text) > engine::json::MAX_DEPTH)
    return "nested deeper than the limit of " + std::to_string(engine::json::MAX_DEPTH) + " levels";
  return {};
}

bool RemoteSettingsStore::SetServerValuesFromText(const std::string& text, std::string* error) {
  if (std::string refused = CheckText(text); !refused.empty()) {
    if (error != nullptr) *error = "remote settings refused: " + refused;
    return false;
  }
  // With exceptions off, a syntax error gives a discarded value instead of a throw. Either refusal
  // leaves the earlier server_ in place.
  nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
  if (parsed.is_discarded() || !parsed.is_object()) {
    if (error != nullptr) *error = "remote settings are not a JSON object of key to value";
    return false;
  }
  server_ = std::move(parsed);
  return true;
}

bool RemoteSettingsStore::Fetch() {
  if (!isReachable_) {
    engine::Log::Info("Remote settings: server not reachable, keeping " + std::to_string(values_.size()) +
                      " held values");
    return false;
  }
  // Copied rather than moved, so later fetches still have an answer to give. The copy precedes
  // Updated, so its handlers read the new values.
  values_ = server_;
  Updated.Invoke();
  return true;
}

}  // namespace Integration::Sdk
