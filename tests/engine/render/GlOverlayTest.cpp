// The immediate-mode overlay drawn by the GL device's UI pass on llvmpipe: its boxes land on
// their top-down rectangles, above every canvas, a button's caption is drawn in its face,
// and a frame that issues nothing leaves nothing behind.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ImmediateOverlay.h"
#include "tests/engine/render/GlFixture.h"

namespace engine::testing {
namespace {

class GlOverlay : public GlTest {
 protected:
  void SetUp() override {
    GlTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    overlay = std::make_unique<ui::ImmediateOverlay>(*engine);
    engine->onTick.Add([this] {
      if (issue) issue();
    });
  }
  void TearDown() override {
    overlay.reset();
    GlTest::TearDown();
  }
  // Pixels counted from the top-left, as the overlay lays out.
  Rgba TopDown(const std::vector<std::uint8_t>& rgba, int x, int y) const {
    int row = SCREEN_H - 1 - y;
    std::size_t i = (static_cast<std::size_t>(row) * SCREEN_W + static_cast<std::size_t>(x)) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
  }

  std::unique_ptr<ui::ImmediateOverlay> overlay;
  std::function<void()> issue;
};

TEST_F(GlOverlay, BoxesAndButtonsDrawAboveEveryCanvasOnlyInTheFrameThatIssuedThem) {
  // A canvas filled blue, in front of any other.
  GameObject& canvas = engine->CreateObject("Canvas", nullptr, true);
  canvas.AddComponent<ui::Canvas>().SetSortingOrder(100);
  GameObject& fill = engine->CreateObject("Fill", nullptr, true);
  auto& rect = static_cast<RectTransform&>(fill.transform());
  rect.SetParent(&canvas.transform(), false);
  rect.SetAnchorMin({0, 0});
  rect.SetAnchorMax({1, 1});
  rect.SetSizeDelta({0, 0});
  fill.AddComponent<ui::Image>().SetColor({0, 0, 1, 1});

  overlay->style().border = 0.0f;
  overlay->style().buttonColor = {0, 1, 0, 1};
  overlay->style().shadowColor = {0, 0, 0, 0};
  issue = [&] {
    overlay->Box({10, 10}, {40, 20}, {1, 0, 0, 1});
    overlay->Button({60, 40}, {90, 60}, "OK");
  };
  Step();
  std::vector<std::uint8_t> shot = Read(nullptr);
  Screenshot("overlay");
  EXPECT_EQ(TopDown(shot, 30, 20), (Rgba{255, 0, 0, 255})) << "inside the box";
  EXPECT_EQ(TopDown(shot, 30, 5), (Rgba{0, 0, 255, 255})) << "above the box: the canvas";
  EXPECT_EQ(TopDown(shot, 52, 20), (Rgba{0, 0, 255, 255})) << "right of the box";
  EXPECT_EQ(TopDown(shot, 30, 45), (Rgba{0, 0, 255, 255})) << "below the box";
  // The button's face is green (its lower band darker), with a white caption in the middle.
  EXPECT_EQ(TopDown(shot, 64, 50), (Rgba{0, 255, 0, 255}));
  int white = 0;
  for (int y = 40; y < 100; ++y)
    for (int x = 60; x < 150; ++x) {
      Rgba c = TopDown(shot, x, y);
      if (c.r > 200 && c.g > 200 && c.b > 200) ++white;
    }
  EXPECT_GT(white, 20) << "the caption";

  issue = nullptr;
  Step();
  shot = Read(nullptr);
  EXPECT_EQ(TopDown(shot, 30, 20), (Rgba{0, 0, 255, 255})) << "not issued again: gone";
  EXPECT_EQ(TopDown(shot, 64, 50), (Rgba{0, 0, 255, 255}));
}

}  // namespace
}  // namespace engine::testing
