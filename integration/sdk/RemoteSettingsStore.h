// The remote-settings store as the game sees it: typed reads of the values fetched from the
// settings server, and a notification each time a fetch brings fresh values. This local
// stand-in fetches from a JSON object it was given (the program's --remote-settings file)
// and fetches nothing while the device is offline. Depends on engine/core and nlohmann-json.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Event.h"

namespace Integration::Sdk {

class RemoteSettingsStore {
 public:
  // Raised after every fetch that brought values (also when none changed).
  engine::Event<> Updated;

  bool HasKey(const std::string& key) const;
  // Typed reads; empty when the key is absent or holds a value of another type (a text is
  // never read as a number, a number outside 32 bits is not an integer).
  std::optional<std::string> GetString(const std::string& key) const;
  std::optional<std::int32_t> GetInt(const std::string& key) const;
  std::optional<float> GetFloat(const std::string& key) const;
  std::optional<bool> GetBool(const std::string& key) const;

  // What the server would answer: a JSON object of key → value. Throws std::invalid_argument
  // for anything but an object. Takes effect at the next Fetch.
  void SetServerValues(nlohmann::json values);
  // Parses `text` as the server's answer; false with a reason when it is not a JSON object.
  bool SetServerValuesFromText(const std::string& text, std::string* error);
  void SetReachable(bool isReachable) { isReachable_ = isReachable; }
  bool isReachable() const { return isReachable_; }

  // Fetches the server's values: on success they replace the held ones and Updated is raised;
  // while unreachable nothing changes. True when a fetch happened.
  bool Fetch();

 private:
  const nlohmann::json* Find(const std::string& key) const;

  nlohmann::json server_ = nlohmann::json::object();
  nlohmann::json values_ = nlohmann::json::object();  // the last fetched answer
  bool isReachable_ = true;
};

}  // namespace Integration::Sdk
