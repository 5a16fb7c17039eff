// The preferences store: small settings by key (a vibration switch, a sound switch), as
// 32-bit integers, floats or texts, kept in one file of the data folder and written at once,
// atomically, on every change. A key holds one value of one kind; setting it with another kind
// replaces it. A file that is broken or hostile is one error line and the defaults: it is set
// aside (never lost) and nothing else in the data folder is touched. Depends on the data folder,
// engine/core (log, trace) and engine/json.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <variant>

#include "engine/platform/DataFolder.h"

namespace engine {

class PreferencesStore {
 public:
  // The file in the data folder, and its largest size in bytes when read or written.
  static constexpr const char* FILE_NAME = "Preferences.json";
  static constexpr std::size_t MAX_FILE_SIZE = 64 * 1024;

  // Reads the file at once. Missing: empty. Unparsable, too large or of the wrong shape: an
  // error line, the file is kept as "Preferences.json.unreadable-N" and the store starts empty.
  // There but unreadable (permissions, I/O): an error line, the file is left alone and no
  // change is written in this run (the values still change in memory).
  explicit PreferencesStore(DataFolder& folder);

  bool HasKey(const std::string& key) const;
  // The value stored under `key` when it is of that kind, else `defaultValue`.
  std::int32_t GetInt(const std::string& key, std::int32_t defaultValue = 0) const;
  float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
  std::string GetString(const std::string& key, const std::string& defaultValue = {}) const;

  // Each stores the value and writes the file before returning; false with an error line when
  // the file could not be written (the value is still held for this run) or the change was
  // refused: a non-finite float, or a change that would make the file larger than
  // MAX_FILE_SIZE (then nothing changes).
  bool SetInt(const std::string& key, std::int32_t value);
  bool SetFloat(const std::string& key, float value);
  bool SetString(const std::string& key, const std::string& value);
  // Removes the key (and writes the file); true when there was nothing to remove.
  bool DeleteKey(const std::string& key);

 private:
  using Value = std::variant<std::int32_t, float, std::string>;

  void Load();
  // Stores `value` under `key` and writes; restores the old state when the text is too large.
  bool Store(const std::string& key, Value value);
  std::string Serialize() const;
  bool Write(const std::string& text);

  DataFolder& folder_;
  std::map<std::string, Value> values_;
  bool isLeftAlone_ = false;  // the file could not be read: this run writes nothing over it
};

}  // namespace engine
