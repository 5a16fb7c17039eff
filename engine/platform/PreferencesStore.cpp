/*
 * Holds typed settings in a map that mirrors one JSON file in the data folder. The constructor
 * loads the file once, and getters then answer from memory alone. A setter changes the map, turns
 * all of it into text, checks the size and hands the text to Write, which replaces the file. When
 * loading finds a file it can neither use nor move away, a flag blocks writing for the rest of the
 * run while the map keeps working.
 */
#include "engine/platform/PreferencesStore.h"

#include <cmath>
#include <limits>
#include <optional>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/json/Format.h"
#include "engine/json/Json.h"

namespace engine {

namespace {

using Json = json::Json;

// The file's sections, one per kind of value: {"int": {...}, "float": {...}, "string": {...}}.
constexpr const char* INT_SECTION = "int";
constexpr const char* FLOAT_SECTION = "float";
constexpr const char* STRING_SECTION = "string";

// A file that cannot be taken as preferences at all; the message says why.
struct BrokenFile {
  std::string reason;
};

// Accepts whole numbers in the 32-bit range only: 2147483647 passes, while 2147483648 and 3.0 give
// nothing.
std::optional<std::int32_t> IntOf(const Json& value) {
  // Tested first because an unsigned value above the signed 64-bit range would turn negative if it
  // were fetched as std::int64_t.
  if (value.is_number_unsigned()) {
    const auto v = value.get<std::uint64_t>();
    if (v > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) return std::nullopt;
    return static_cast<std::int32_t>(v);
  }
  if (value.is_number_integer()) {
    const auto v = value.get<std::int64_t>();
    if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
      return std::nullopt;
    return static_cast<std::int32_t>(v);
  }
  return std::nullopt;
}

std::optional<float> FloatOf(const Json& value) {
  if (!value.is_number()) return std::nullopt;
  const double v = value.get<double>();
  // The range is checked while the value is still a double, since converting one beyond the float
  // range is undefined. A whole number such as 2 is accepted as 2.0.
  if (!std::isfinite(v) || std::fabs(v) > static_cast<double>(std::numeric_limits<float>::max()))
    return std::nullopt;
  return static_cast<float>(v);
}

}  // namespace

PreferencesStore::PreferencesStore(DataFolder& folder) : folder_(folder) {
  Load();
}

// Ends in one of three ways: values taken from the file, an empty store with the file set aside,
// or an empty store with `isLeftAlone_` set. BrokenFile is thrown and caught inside this method,
// so every kind of unusable content reaches the same set-aside step.
void PreferencesStore::Load() {
  const std::string path = FILE_NAME;
  if (!folder_.Exists(path)) return;
  std::string reason;
  Json document;
  try {
    std::string error;
    const std::optional<std::uint64_t> size = folder_.FileSize(path, &error);
    // The size first, so an oversized file is never read into memory.
    if (size && *size > MAX_FILE_SIZE)
      throw BrokenFile{std::to_string(*size) + " bytes, over the limit of " + std::to_string(MAX_FILE_SIZE) +
                       " bytes"};
    ReadResult read = folder_.Read(path);
    // The file can vanish after the Exists check; that is an ordinary first start.
    if (read.kind == ReadResult::Kind::Missing) return;
    // Text that was read without a known size is not used either, because the limit was never
    // checked.
    if (read.kind == ReadResult::Kind::CannotRead || !size) {
      isLeftAlone_ = true;
      Log::Error(path + ": " + (read.error.empty() ? error : read.error) +
                 "; the preferences start from their defaults and the file is left as it is in this run");
      return;
    }
    try {
      document = json::Parse(read.text);
    } catch (const json::ReadError& e) {
      throw BrokenFile{e.what()};
    }
    if (!document.is_object()) throw BrokenFile{"expected an object, found " + json::KindOf(document)};
    // All sections are checked before any value is taken, so a file of the wrong shape leaves
    // nothing half loaded. An absent section is fine.
    for (const char* section : {INT_SECTION, FLOAT_SECTION, STRING_SECTION}) {
      const auto found = document.find(section);
      if (found == document.end()) continue;
      if (!found->is_object())
        throw BrokenFile{std::string("\"") + section + "\" is " + json::KindOf(*found) + ", not an object"};
    }
  } catch (const BrokenFile& broken) {
    reason = broken.reason;
  }
  if (!reason.empty()) {
    std::string kept;
    // Takes the first free number, as a rename onto an existing name would replace an earlier kept
    // file: with 1 and 2 present, the new one gets 3.
    for (int n = 1;; ++n) {
      kept = path + ".unreadable-" + std::to_string(n);
      if (!folder_.Exists(kept)) break;
    }
    std::string error;
    // Once moved, the name is free and `isLeftAlone_` stays false, so the next change writes a new
    // file.
    if (folder_.Rename(path, kept, &error)) {
      Log::Error(path + " cannot be read (" + reason + "); it is kept as " + kept +
                 " and the preferences start from their defaults");
    } else {
      // The broken file is still under its own name, and a write would destroy the only copy.
      isLeftAlone_ = true;
      Log::Error(path + " cannot be read (" + reason + ") and cannot be set aside (" + error +
                 "); it is left in place and not written in this run, and the preferences start from their "
                 "defaults");
    }
    return;
  }
  // An object of object sections: read it value by value.
  auto reject = [&](const std::string& section, const std::string& key, const Json& value) {
    Log::Error(path + ": " + section + "." + key + ": " + json::KindOf(value) + " is not a " + section +
               " value; that preference starts from its default");
  };
  // Sections are read in the order int, float, string into one map, so a key found in two of them
  // keeps the later valid value: "a" as int 1 and as string "x" ends as "x".
  if (const auto ints = document.find(INT_SECTION); ints != document.end())
    for (auto it = ints->begin(); it != ints->end(); ++it) {
      if (const std::optional<std::int32_t> v = IntOf(it.value()))
        values_[it.key()] = *v;
      else
        reject(INT_SECTION, it.key(), it.value());
    }
  if (const auto floats = document.find(FLOAT_SECTION); floats != document.end())
    for (auto it = floats->begin(); it != floats->end(); ++it) {
      if (const std::optional<float> v = FloatOf(it.value()))
        values_[it.key()] = *v;
      else
        reject(FLOAT_SECTION, it.key(), it.value());
    }
  if (const auto strings = document.find(STRING_SECTION); strings != document.end())
    for (auto it = strings->begin(); it != strings->end(); ++it) {
      if (it.value().is_string())
        values_[it.key()] = it.value().get<std::string>();
      else
        reject(STRING_SECTION, it.key(), it.value());
    }
}

bool PreferencesStore::HasKey(const std::string& key) const {
  return values_.count(key) != 0;
}

std::int32_t PreferencesStore::GetInt(const std::string& key, std::int32_t defaultValue) const {
  const auto found = values_.find(key);
  if (found == values_.end()) return defaultValue;
  // Kinds are not converted: after SetInt("a", 1), GetFloat("a", 0.5f) returns 0.5. The other
  // getters follow the same rule.
  const auto* value = std::get_if<std::int32_t>(&found->second);
  return value != nullptr ? *value : defaultValue;
}

float PreferencesStore::GetFloat(const std::string& key, float defaultValue) const {
  const auto found = values_.find(key);
  if (found == values_.end()) return defaultValue;
  const auto* value = std::get_if<float>(&found->second);
  return value != nullptr ? *value : defaultValue;
}

std::string PreferencesStore::GetString(const std::string& key, const std::string& defaultValue) const {
  const auto found = values_.find(key);
  if (found == values_.end()) return defaultValue;
  const auto* value = std::get_if<std::string>(&found->second);
  return value != nullptr ? *value : defaultValue;
}

bool PreferencesStore::SetInt(const std::string& key, std::int32_t value) {
  return Store(key, value);
}

bool PreferencesStore::SetFloat(const std::string& key, float value) {
  // JSON has no notation for NaN or infinity. Refused before the map is touched, so the old value
  // stays.
  if (!std::isfinite(value)) {
    Log::Error("preferences: " + key + " is not set: a preference cannot hold a value that is not finite");
    return false;
  }
  return Store(key, value);
}

bool PreferencesStore::SetString(const std::string& key, const std::string& value) {
  return Store(key, value);
}

bool PreferencesStore::DeleteKey(const std::string& key) {
  // An absent key needs no write, so this succeeds even when writing is blocked. After a real
  // removal the key is gone from memory even if the write fails.
  if (values_.erase(key) == 0) return true;
  Trace::Write("preference", {{"key", key}, {"deleted", true}});
  return Write(Serialize());
}

// The map is changed first because Serialize builds the text from it; the size is only known
// afterwards, so the old value is kept for going back.
bool PreferencesStore::Store(const std::string& key, Value value) {
  auto found = values_.find(key);
  std::optional<Value> old;
  if (found != values_.end()) old = found->second;
  values_[key] = value;
  std::string text = Serialize();
  // Exactly 65536 bytes is still accepted. Going back means restoring the old value, or erasing
  // the key if it was new, so that HasKey stays false.
  if (text.size() > MAX_FILE_SIZE) {
    if (old)
      values_[key] = std::move(*old);
    else
      values_.erase(key);
    Log::Error("preferences: " + key + " is not set: the file would hold " + std::to_string(text.size()) +
               " bytes, over the limit of " + std::to_string(MAX_FILE_SIZE));
    return false;
  }
  nlohmann::ordered_json fields = {{"key", key}};
  // Puts the value into the trace as its own kind. The trace comes before the write, so it shows
  // the change even when the file cannot be written.
  std::visit([&](const auto& v) { fields["value"] = v; }, value);
  Trace::Write("preference", fields);
  return Write(text);
}

// Writes the three sections even when they are empty. The map is ordered by key, so equal contents
// are added in the same order whatever order they were set in.
std::string PreferencesStore::Serialize() const {
  Json document = {
      {INT_SECTION, Json::object()}, {FLOAT_SECTION, Json::object()}, {STRING_SECTION, Json::object()}};
  // Widening a float to double is exact, so FloatOf can narrow the number back to the same float.
  for (const auto& [key, value] : values_) {
    if (const auto* i = std::get_if<std::int32_t>(&value))
      document[INT_SECTION][key] = *i;
    else if (const auto* f = std::get_if<float>(&value))
      document[FLOAT_SECTION][key] = static_cast<double>(*f);
    else
      document[STRING_SECTION][key] = std::get<std::string>(value);
  }
  return json::Dump(document) + "\n";
}

bool PreferencesStore::Write(const std::string& text) {
  // Reported on each attempt; the change itself stays in memory, as the caller has already made
  // it.
  if (isLeftAlone_) {
    Log::Error(std::string(FILE_NAME) + " is not written: the file there is left as it is in this run");
    return false;
  }
  std::string error;
  if (!folder_.WriteTextAtomic(FILE_NAME, text, &error)) {
    Log::Error(error.empty() ? std::string("cannot write ") + FILE_NAME : error);
    return false;
  }
  return true;
}

}  // namespace engine
