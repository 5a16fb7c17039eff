// Run options for tests that draw the whole game on the GL device (screenshot tests); the
// caller makes the EGL context current first.
#pragma once

#include "program/GameRunner.h"
#include "tests/support/TempFolder.h"

namespace test_support {

// GameRunOptions with the GL device over the context current when the runner starts.
program::RunOptions GlRunOptions(const TempFolder& data, float dt);

}  // namespace test_support
