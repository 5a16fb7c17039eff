// The controls as authored content: every field is read, references resolve, and the
// loaded controls work with the pointer.
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine::ui::testing {
namespace {

// Loads the authored Controls scene and checks a button, a toggle group, a slider and a scroll
// view, first as data and then through pointer input. Controls are found by path from the canvas's
// transform, and a failed lookup names its path. The pointer part comes last because it changes
// states that the field checks expect as loaded.
template <class T>
T& Get(Transform& root, const char* path) {
  Transform* found = root.Find(path);
  EXPECT_NE(found, nullptr) << path;
  T* component = found->gameObject().GetComponent<T>();
  EXPECT_NE(component, nullptr) << path;
  return *component;
}

TEST_F(UiTest, AuthoredControlsReadTheirFields) {
  engine.scenes().LoadScene("Controls");
  Frame();
  ASSERT_TRUE(log.Errors().empty()) << log.Errors().front();
  Transform& root = engine.scenes().GetSceneByName("Controls")->FindFirst<Canvas>()->transform();

  auto& button = Get<Button>(root, "Button");
  EXPECT_FALSE(button.interactable());
  ASSERT_EQ(button.targetGraphic(), button.gameObject().GetComponent<Image>());
  EXPECT_EQ(button.colors().pressedColor, glm::vec4(128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1));
  // Not being interactable shows on the target graphic itself: its tint takes the disabled alpha
  // of 64 / 255.
  EXPECT_EQ(button.targetGraphic()->tint(), glm::vec4(1, 1, 1, 64 / 255.0f));  // disabled

  auto& group = Get<ToggleGroup>(root, "Dots");
  auto& dot0 = Get<Toggle>(root, "Dots/Dot0");
  auto& dot1 = Get<Toggle>(root, "Dots/Dot1");
  EXPECT_TRUE(group.allowSwitchOff());
  EXPECT_EQ(group.toggles(), (std::vector<Toggle*>{&dot0, &dot1}));
  // Both authored on: the one joining later keeps it.
  EXPECT_FALSE(dot0.isOn());
  EXPECT_TRUE(dot1.isOn());
  EXPECT_FALSE(dot1.interactable());
  ASSERT_EQ(dot0.graphic(), &Get<Image>(root, "Dots/Dot0/Check0"));
  EXPECT_EQ(dot0.graphic()->tint().a, 0.0f);

  auto& slider = Get<Slider>(root, "Slider");
  EXPECT_FLOAT_EQ(slider.minValue(), 10.0f);
  EXPECT_FLOAT_EQ(slider.maxValue(), 20.0f);
  EXPECT_TRUE(slider.wholeNumbers());
  EXPECT_FLOAT_EQ(slider.value(), 15.0f);  // 14.6 made whole
  // Fill and handle both stand at the value's share of the range: (15 - 10) / (20 - 10) = 0.5.
  EXPECT_FLOAT_EQ(slider.fillRect()->anchorMax().x, 0.5f);
  EXPECT_FLOAT_EQ(slider.handleRect()->anchorMin().x, 0.5f);

  auto& scroll = Get<ScrollRect>(root, "List");
  EXPECT_EQ(scroll.content(), &Get<RectTransform>(root, "List/Items"));
  EXPECT_EQ(scroll.viewport(), &scroll.transform());
  EXPECT_FALSE(scroll.horizontal());
  EXPECT_TRUE(scroll.vertical());
  EXPECT_FALSE(scroll.inertia());
  EXPECT_FLOAT_EQ(scroll.decelerationRate(), 0.5f);
  EXPECT_NEAR(scroll.verticalNormalizedPosition(), 1.0f, 1e-5f);

  // The loaded controls answer the pointer.
  Rect dot = dot0.graphic()->gameObject().GetComponent<RectTransform>()->worldRect();
  // Turning Dot0 on makes the group switch Dot1 off, although Dot1 is not interactable: that flag
  // does not hold the group back.
  Tap(dot.center());
  EXPECT_TRUE(dot0.isOn());
  EXPECT_FALSE(dot1.isOn());
  Drag({600, 150}, {600, 350});
  // The drag makes four moves of 50 pixels; the expected value leaves out the first, so 150 of 600
  // are scrolled and the position goes from 1 to 0.75.
  EXPECT_NEAR(scroll.verticalNormalizedPosition(), 1.0f - (200.0f - 50.0f) / 600.0f, 1e-4f);
}

}  // namespace
}  // namespace engine::ui::testing
