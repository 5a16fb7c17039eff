// Buttons: clicks while interactable, state tints of the target graphic.
#include "engine/ui/Button.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine::ui::testing {
namespace {

// Sets up a 100 by 100 button inside a 400 by 400 panel, so a tap at (50, 50) lies on both. The
// panel records clicks in the journal and the button counts its own, which shows who received a
// tap.
class ButtonTest : public UiTest {
 protected:
  ButtonTest() {
    RectTransform& canvas = NewCanvas("Canvas");
    parentClicks = &NewImage("Panel", canvas, {0, 0}, {400, 400}).gameObject().AddComponent<ClickRecorder>();
    RectTransform& rect = NewImage("Button", *canvas.Find("Panel"), {0, 0}, {100, 100});
    image = rect.gameObject().GetComponent<Image>();
    button = &rect.gameObject().AddComponent<Button>();
    button->SetTargetGraphic(image);
    button->onClick.Add([this] { ++clicks; });
  }
  ClickRecorder* parentClicks = nullptr;
  Image* image = nullptr;
  Button* button = nullptr;
  int clicks = 0;
};

TEST_F(ButtonTest, ClicksOnlyWhileInteractableAndNeverPassesThemOn) {
  Tap({50, 50});
  EXPECT_EQ(clicks, 1);
  button->SetInteractable(false);
  Tap({50, 50});
  EXPECT_EQ(clicks, 1);
  // A button that is not interactable still takes the click and drops it. The message is built
  // only when the check fails, so front() is not called on an empty journal.
  EXPECT_TRUE(journal.empty()) << "the panel behind got " << journal.front();
  button->SetInteractable(true);
  Tap({50, 50});
  EXPECT_EQ(clicks, 2);
  button->SetEnabled(false);  // a disabled button is no handler: the panel gets the click
  Tap({50, 50});
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(journal, (std::vector<std::string>{"Panel.click"}));
}

TEST_F(ButtonTest, TargetGraphicIsTintedByState) {
  ColorBlock colors;
  colors.normalColor = {1, 1, 1, 1};
  colors.pressedColor = {0.5f, 0.5f, 0.5f, 1};
  colors.disabledColor = {1, 1, 1, 0.25f};
  button->SetColors(colors);
  image->SetColor({1, 0, 0, 1});  // the image's own colour is left alone
  EXPECT_EQ(image->tint(), colors.normalColor);
  Frame({Down({50, 50})});
  EXPECT_TRUE(button->isPressed());
  EXPECT_EQ(image->tint(), colors.pressedColor);
  // The drawn colour is the image's own colour times the tint: red (1, 0, 0, 1) times (0.5, 0.5,
  // 0.5, 1).
  EXPECT_EQ(image->drawColor(), glm::vec4(0.5f, 0, 0, 1));
  Frame({Up({300, 300})});  // released elsewhere: no click, not pressed any more
  EXPECT_EQ(image->tint(), colors.normalColor);
  EXPECT_EQ(clicks, 0);
  button->SetInteractable(false);
  EXPECT_EQ(image->tint(), colors.disabledColor);
  // A press must not bring up the pressed colour while the button is not interactable.
  Frame({Down({50, 50})});
  EXPECT_EQ(image->tint(), colors.disabledColor);
  EXPECT_EQ(image->color(), glm::vec4(1, 0, 0, 1));
}

}  // namespace
}  // namespace engine::ui::testing
