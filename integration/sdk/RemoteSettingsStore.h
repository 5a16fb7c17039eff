// Local stand-in of the remote-settings store (IRemoteSettingsStore): it fetches from a JSON
// object it was given (the program's --remote-settings file) and fetches nothing while the
// device is offline. Depends on engine/core, the service interfaces and nlohmann-json.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "integration/services/IRemoteSettingsStore.h"

namespace Integration::Sdk {

class RemoteSettingsStore : public Integration::Services::IRemoteSettingsStore {
 public:
  // Longest server answer taken, in bytes. A settings answer is a few dozen keys; a parsed
  // document takes dozens of times its text's size in memory.
  static constexpr std::size_t MAX_TEXT_SIZE = 1024 * 1024;

  bool HasKey(const std::string& key) const override;
  std::optional<std::string> GetString(const std::string& key) const override;
  std::optional<std::int32_t> GetInt(const std::string& key) const override;
  std::optional<float> GetFloat(const std::string& key) const override;
  std::optional<bool> GetBool(const std::string& key) const override;

  // Stand-in side from here on.
  // What the server would answer: a JSON object of key → value. Throws std::invalid_argument
  // for anything but an object. Takes effect at the next Fetch.
  void SetServerValues(nlohmann::json values);
  // Why `text` cannot be a server answer before it is parsed (longer than MAX_TEXT_SIZE, or
  // nested deeper than engine::json::MAX_DEPTH: held values are copied recursively); empty
  // when it may be one.
  static std::string CheckText(const std::string& text);
  // Parses `text` as the server's answer; false with a reason when CheckText refuses it or it
  // is not a JSON object.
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
