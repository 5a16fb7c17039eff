/*
 * Extends the plain game run options with a factory for the GL device.
 */
#include "tests/support/GlRun.h"

#include <memory>

#include "engine/render/gl/GlDevice.h"
#include "tests/support/GameRun.h"

namespace test_support {

program::RunOptions GlRunOptions(const TempFolder& data, float dt) {
  program::RunOptions options = GameRunOptions(data, dt);
  // Captures nothing and takes the resources from the engine passed in, so the options can outlive
  // this call.
  options.makeDevice = [](engine::Engine& e) -> std::unique_ptr<engine::RenderDevice> {
    return std::make_unique<engine::gl::GlDevice>(e.resources(), engine::gl::GlDevice::Options{});
  };
  return options;
}

}  // namespace test_support
