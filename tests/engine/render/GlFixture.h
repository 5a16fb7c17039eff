// A GL test: its own EGL context on llvmpipe, an engine with the GL device, helpers to
// step frames, read pixels and write screenshots under the build folder. Skips only when
// this machine has no EGL display at all.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/TextureLoader.h"
#include "engine/render/gl/GlDevice.h"
#include "platform/headless/EglContext.h"

namespace engine::testing {

// Every test builds its own context, engine and graphics in that order, and drops them in reverse.
// A test sets up objects or issues draws, steps whole frames if it needs them, then reads pixels
// back as integer channels to compare exactly or within a tolerance. All reading goes through one
// device, which the graphics object owns and the fixture only points to.
struct Rgba {
  int r = 0, g = 0, b = 0, a = 0;
  bool operator==(const Rgba& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
};
// Lets a failed expectation print the channel values.
inline std::ostream& operator<<(std::ostream& out, const Rgba& c) {
  return out << "(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}
// Within `tolerance` per channel.
inline bool Near(const Rgba& x, const Rgba& y, int tolerance = 3) {
  // At tolerance 2, 126 matches 128 but 125 does not; one channel out of range fails the whole
  // colour.
  return std::abs(x.r - y.r) <= tolerance && std::abs(x.g - y.g) <= tolerance &&
         std::abs(x.b - y.b) <= tolerance && std::abs(x.a - y.a) <= tolerance;
}

class GlTest : public ::testing::Test {
 protected:
  static constexpr int SCREEN_W = 160;
  static constexpr int SCREEN_H = 120;

  void SetUp() override {
    std::string error;
    bool noDisplay = false;
    context = platform::EglContext::Create(&error, &noDisplay);
    if (!context) {
      // Both macros return from here, so the engine, graphics and device stay null, yet TearDown
      // still runs.
      if (noDisplay) GTEST_SKIP() << "no EGL display on this machine: " << error;
      FAIL() << error;
    }
    engine = std::make_unique<Engine>(MILLINER_SOURCE_DIR "/assets");
    RegisterRenderTypes(engine->types(), engine->resources());
    engine->input().SetScreenSize({SCREEN_W, SCREEN_H});
    auto made = std::make_unique<gl::GlDevice>(engine->resources(), gl::GlDevice::Options{});
    // Taken before the move empties `made`; valid only until `graphics` is reset.
    device = made.get();
    graphics = std::make_unique<Graphics>(*engine, std::move(made));
  }

  void TearDown() override {
    // The null check covers a skipped or failed SetUp. Graphics was built on a reference to the
    // engine, so it goes first, and the context outlives both.
    if (engine) engine->Shutdown();
    graphics.reset();
    engine.reset();
    context.reset();
  }

  void Step(int frames = 1) {
    // A fixed time step, so results don't depend on the machine's speed.
    for (int i = 0; i < frames; ++i) engine->Frame(1.0f / 60.0f, {});
  }

  std::shared_ptr<Material> MakeMaterial(const std::string& shader) {
    // A new shader and material per call, so setting a colour on one leaves others alone.
    return std::make_shared<Material>(std::make_shared<Shader>(shader), shader);
  }

  // Pixels of a render texture (or the screen when null), bottom row first.
  std::vector<std::uint8_t> Read(RenderTexture* source, glm::ivec2* size = nullptr) {
    std::vector<std::uint8_t> rgba;
    glm::ivec2 s{0};
    // A failed read marks the test failed but does not stop it.
    EXPECT_TRUE(device->ReadPixels(source, rgba, s));
    if (size != nullptr) *size = s;
    return rgba;
  }
  Rgba At(RenderTexture* source, int x, int y) {
    glm::ivec2 size{0};
    std::vector<std::uint8_t> rgba = Read(source, &size);
    // No real pixel has negative channels, so a point outside the image matches no expected
    // colour.
    if (x < 0 || y < 0 || x >= size.x || y >= size.y) return {-1, -1, -1, -1};
    // Four bytes per pixel: in an image 8 wide, (3, 2) starts at (2 * 8 + 3) * 4 = 76.
    std::size_t i =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(size.x) + static_cast<std::size_t>(x)) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
  }

  // Writes "<build>/screenshots/<name>.png" for a person to look at.
  void Screenshot(const std::string& name, RenderTexture* source = nullptr) {
    std::filesystem::path folder = std::filesystem::path(MILLINER_BINARY_DIR) / "screenshots";
    std::filesystem::create_directories(folder);
    glm::ivec2 size{0};
    std::vector<std::uint8_t> rgba = Read(source, &size);
    std::string error;
    EXPECT_TRUE(WritePng((folder / (name + ".png")).string(), rgba, size, &error)) << error;
  }

  // Declared in construction order, so implicit destruction also releases the context last.
  std::unique_ptr<platform::EglContext> context;
  std::unique_ptr<Engine> engine;
  std::unique_ptr<Graphics> graphics;
  gl::GlDevice* device = nullptr;
};

}  // namespace engine::testing
