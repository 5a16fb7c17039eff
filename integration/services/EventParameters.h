// An event's parameters as the analytics SDKs take them: names mapped to dynamically typed
// values, kept in insertion order. Depends on the standard library only.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace Integration::Services {

// A parameter value: null, text, 32- or 64-bit integer, single or double float, or another kind
// of value (a bool) that not every network can carry.
using ParameterValue =
    std::variant<std::monostate, std::string, std::int32_t, std::int64_t, float, double, bool>;

class ParameterMap {
 public:
  using Entry = std::pair<std::string, ParameterValue>;

  ParameterMap() = default;
  ParameterMap(std::initializer_list<Entry> entries) {
    for (const Entry& entry : entries) Set(entry.first, entry.second);
  }

  // Sets `name` to `value`; an existing entry keeps its place and takes the new value.
  void Set(const std::string& name, ParameterValue value) {
    for (Entry& entry : entries_) {
      if (entry.first == name) {
        entry.second = std::move(value);
        return;
      }
    }
    entries_.emplace_back(name, std::move(value));
  }
  // The value under `name`, or null when there is none.
  const ParameterValue* Find(const std::string& name) const {
    for (const Entry& entry : entries_)
      if (entry.first == name) return &entry.second;
    return nullptr;
  }
  std::size_t Size() const { return entries_.size(); }
  bool IsEmpty() const { return entries_.empty(); }
  std::vector<Entry>::const_iterator begin() const { return entries_.begin(); }
  std::vector<Entry>::const_iterator end() const { return entries_.end(); }

 private:
  std::vector<Entry> entries_;  // insertion order
};

}  // namespace Integration::Services
