// The remote-settings store as the game's remote config reads it: a key query, typed reads of
// the values last fetched from the settings server, and a notification each time a fetch
// brings values. Depends on engine/core only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Event.h"

namespace Integration::Services {

class IRemoteSettingsStore {
 public:
  virtual ~IRemoteSettingsStore() = default;

  // Raised after every fetch that brought values (also when none changed); no payload.
  engine::Event<> Updated;

  virtual bool HasKey(const std::string& key) const = 0;
  // Empty when the key is absent or holds a value of another type (a text is never read as a
  // number, a number outside 32 bits is not an integer).
  virtual std::optional<std::string> GetString(const std::string& key) const = 0;
  virtual std::optional<std::int32_t> GetInt(const std::string& key) const = 0;
  virtual std::optional<float> GetFloat(const std::string& key) const = 0;
  virtual std::optional<bool> GetBool(const std::string& key) const = 0;
};

}  // namespace Integration::Services
