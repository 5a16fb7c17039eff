/*
 * Feeds a windowless run with events: PollEvents hands out the initial size once, then the pushed
 * events in order, and last a quit if a signal handler has set the shared flag.
 */
#include "platform/headless/HeadlessBackend.h"

#include <atomic>
#include <chrono>
#include <csignal>

namespace platform {
namespace {

std::atomic<bool> gStopRequested{false};

extern "C" void OnStopSignal(int) {
  // A handler may interrupt any code, so it only sets the flag and leaves the event to PollEvents.
  gStopRequested.store(true);
}

}  // namespace

HeadlessBackend::HeadlessBackend(glm::ivec2 screenSize) : screenSize_(screenSize) {
  // Drops a stop request left over from an earlier backend.
  gStopRequested.store(false);
  std::signal(SIGINT, OnStopSignal);
  std::signal(SIGTERM, OnStopSignal);
}

HeadlessBackend::~HeadlessBackend() {
  std::signal(SIGINT, SIG_DFL);
  std::signal(SIGTERM, SIG_DFL);
}

void HeadlessBackend::PollEvents(std::vector<engine::PlatformEvent>& out) {
  if (!sentSize_) {
    engine::PlatformEvent resize;
    resize.kind = engine::PlatformEvent::Kind::Resize;
    resize.size = screenSize_;
    out.push_back(resize);
    sentSize_ = true;
  }
  for (const engine::PlatformEvent& e : queued_) out.push_back(e);
  queued_.clear();
  // The exchange clears the flag, so several signals between two polls give one quit.
  if (gStopRequested.exchange(false)) out.push_back(engine::PlatformEvent{});  // Kind::Quit
}

double HeadlessBackend::NowSeconds() const {
  using Clock = std::chrono::steady_clock;
  return std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
}

}  // namespace platform
