// Sliders: the value follows presses and drags on the track, stays in range and whole
// when asked, and places the fill and the handle.
#include <gmock/gmock.h>

#include "engine/ui/Slider.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine::ui::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::FloatEq;

// A 400 px track from x = 100 to 500; the handle is 20 px wide.
class SliderTest : public UiTest {
 protected:
  SliderTest() {
    RectTransform& canvas = NewCanvas("Canvas");
    RectTransform& root = NewImage("Slider", canvas, {100, 0}, {400, 40});
    RectTransform& fillArea = Stretched("FillArea", root);
    fill = &NewImage("Fill", fillArea, {100, 0}, {0, 40});
    Stretch(*fill);
    RectTransform& handleArea = Stretched("HandleArea", root);
    handle = &NewImage("Handle", handleArea, {100, 0}, {20, 40});
    handle->SetAnchorMin({0, 0});
    handle->SetAnchorMax({0, 1});
    handle->SetPivot({0.5f, 0.5f});
    handle->SetSizeDelta({20, 0});
    handle->SetAnchoredPosition({0, 0});
    slider = &root.gameObject().AddComponent<Slider>();
    slider->SetMaxValue(10.0f);
    slider->SetFillRect(fill);
    slider->SetHandleRect(handle);
    slider->onValueChanged.Add([this](float v) { values.push_back(v); });
  }
  static void Stretch(RectTransform& rect) {
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({1, 1});
    rect.SetSizeDelta({0, 0});
    rect.SetAnchoredPosition({0, 0});
  }
  RectTransform& Stretched(const std::string& name, RectTransform& parent) {
    RectTransform& rect = NewRect(name, parent, {0, 0}, {0, 0});
    Stretch(rect);
    return rect;
  }

  Slider* slider = nullptr;
  RectTransform* fill = nullptr;
  RectTransform* handle = nullptr;
  std::vector<float> values;
};

TEST_F(SliderTest, PressAndDragSetTheValueWithinRange) {
  Frame({Down({200, 20})});  // a quarter along the track
  EXPECT_FLOAT_EQ(slider->value(), 2.5f);
  Frame({MoveTo({204, 20})});  // follows from the first pixel: no drag threshold
  EXPECT_FLOAT_EQ(slider->value(), 2.6f);
  Frame({MoveTo({400, 25})});
  EXPECT_FLOAT_EQ(slider->value(), 7.5f);
  EXPECT_FLOAT_EQ(fill->anchorMax().x, 0.75f);
  EXPECT_NEAR(fill->worldRect().max().x, 400.0f, 1e-3f);
  EXPECT_NEAR(handle->worldRect().center().x, 400.0f, 1e-3f);
  Frame({MoveTo({700, 20})});  // beyond the track's end
  EXPECT_FLOAT_EQ(slider->value(), 10.0f);
  Frame({MoveTo({-50, 300})});  // beyond its start, and off the slider altogether
  EXPECT_FLOAT_EQ(slider->value(), 0.0f);
  Frame({Up({-50, 300})});
  EXPECT_THAT(values,
              ElementsAre(FloatEq(2.5f), FloatEq(2.6f), FloatEq(7.5f), FloatEq(10.0f), FloatEq(0.0f)));
}

TEST_F(SliderTest, PressOnTheHandleGrabsItWithoutAJump) {
  slider->SetValue(5.0f);  // handle centred at x = 300
  values.clear();
  Frame({Down({306, 20})});
  EXPECT_FLOAT_EQ(slider->value(), 5.0f);
  Frame({MoveTo({346, 20})});
  EXPECT_FLOAT_EQ(slider->value(), 6.0f);
  Frame({Up({346, 20})});
  EXPECT_THAT(values, ElementsAre(FloatEq(6.0f)));
}

TEST_F(SliderTest, WholeNumbersAndRangeKeepTheValue) {
  slider->SetMinValue(10.0f);  // lifts the value from 0 and says so
  slider->SetMaxValue(20.0f);
  slider->SetWholeNumbers(true);
  EXPECT_EQ(values, (std::vector<float>{10.0f}));
  const std::pair<float, float> cases[] = {{14.3f, 14.0f}, {15.6f, 16.0f}, {25.0f, 20.0f}, {-3.0f, 10.0f}};
  for (auto [given, kept] : cases) {
    slider->SetValue(given);
    EXPECT_FLOAT_EQ(slider->value(), kept) << given;
  }
  values.clear();
  slider->SetValue(10.2f);  // rounds to the value it already has: no event
  slider->SetValueWithoutNotify(12.0f);
  EXPECT_FLOAT_EQ(slider->value(), 12.0f);
  EXPECT_TRUE(values.empty());

  Frame({Down({100 + 400 * 0.43f, 20})});  // 14.3 on the track
  Frame({Up({100 + 400 * 0.43f, 20})});
  EXPECT_FLOAT_EQ(slider->value(), 14.0f);
  EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.4f);

  slider->SetMaxValue(13.0f);  // the range shrinks under the value
  EXPECT_FLOAT_EQ(slider->value(), 13.0f);
  EXPECT_EQ(values, (std::vector<float>{14.0f, 13.0f}));
}

TEST_F(SliderTest, NotInteractableIgnoresThePointer) {
  slider->SetInteractable(false);
  Drag({200, 20}, {400, 20});
  EXPECT_FLOAT_EQ(slider->value(), 0.0f);
  EXPECT_TRUE(values.empty());
}

}  // namespace
}  // namespace engine::ui::testing
