// Shared fixture of the engine/async tests: a scheduler whose error lines are collected, a
// frame counter driven by Step, and a local whose destructor counts destroyed frames.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/async/RoutineScheduler.h"

namespace engine::testing {

// Put one in a coroutine: its destructor runs when the frame goes.
struct FrameProbe {
  explicit FrameProbe(int& counter) : destroyed(&counter) {}
  FrameProbe(const FrameProbe&) = delete;
  FrameProbe& operator=(const FrameProbe&) = delete;
  ~FrameProbe() { ++*destroyed; }
  int* destroyed;
};

class AsyncTest : public ::testing::Test {
 protected:
  // One frame: `tick` is the number of the Tick being run.
  void Step(float scaledDt = 1.0f / 60.0f) { Step(scaledDt, scaledDt); }
  void Step(float scaledDt, float unscaledDt) {
    ++tick;
    scheduler.Tick(scaledDt, unscaledDt);
  }

  // Declared before the scheduler: frames destroyed at its shutdown may still touch them.
  std::vector<std::string> errors;
  std::vector<std::string> log;
  int tick = 0;
  int destroyed = 0;
  RoutineScheduler scheduler{[this](std::string_view line) { errors.emplace_back(line); }};
};

}  // namespace engine::testing
