// Events a network holds back until its SDK is ready, in the order they were tracked. In memory
// only. Each buffering network owns its own (bound as a new instance per request).
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "integration/analytics/HolderItem.h"

namespace Integration::Scripts::Analytics {

class EventBuffer {
 public:
  void Add(const std::string& eventName, EventParameters parameters) {
    buffer_.push_back(HolderItem{eventName, std::move(parameters)});
  }
  void ClearBuffer() { buffer_.clear(); }
  const std::vector<HolderItem>& Buffer() const { return buffer_; }

 private:
  std::vector<HolderItem> buffer_;
};

}  // namespace Integration::Scripts::Analytics
