// The backend without a window: events come from whoever drives it (tests, the input
// script, the bot), the screen has a fixed size, and presenting does nothing. SIGINT and
// SIGTERM become a quit event, so a headless run ends as an application end.
#pragma once

#include <vector>

#include "engine/platform/Backend.h"

namespace platform {

class HeadlessBackend : public engine::Backend {
 public:
  explicit HeadlessBackend(glm::ivec2 screenSize);
  ~HeadlessBackend() override;

  void PollEvents(std::vector<engine::PlatformEvent>& out) override;
  glm::ivec2 ScreenSize() const override { return screenSize_; }
  double NowSeconds() const override;
  void Present() override {}
  const char* Name() const override { return "headless"; }

  // Queues an event for the next PollEvents.
  void Push(const engine::PlatformEvent& event) { queued_.push_back(event); }

 private:
  glm::ivec2 screenSize_;
  std::vector<engine::PlatformEvent> queued_;
  bool sentSize_ = false;
};

}  // namespace platform
