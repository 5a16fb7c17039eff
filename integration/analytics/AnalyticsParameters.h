// An analytics event's parameters: names mapped to dynamically typed values, kept in insertion
// order. One map object is handed to every network and kept by their buffers, so it travels as a
// shared pointer and is never copied on the way. Depends on the standard library only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace Integration::Scripts::Analytics {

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

// The parameters as passed to Track: shared between the networks and their buffers; may be null.
using EventParameters = std::shared_ptr<ParameterMap>;

// A new empty parameter map.
inline EventParameters MakeParameters(std::initializer_list<ParameterMap::Entry> entries = {}) {
  return std::make_shared<ParameterMap>(entries);
}

}  // namespace Integration::Scripts::Analytics
