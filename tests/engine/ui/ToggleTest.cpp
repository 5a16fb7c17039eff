// Toggles and toggle groups: clicks flip, groups keep one on, the check mark follows.
#include <stdexcept>

#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine::ui::testing {
namespace {

class ToggleTest : public UiTest {
 protected:
  ToggleTest() {
    canvas = &NewCanvas("Canvas");
    group = &canvas->gameObject().AddComponent<ToggleGroup>();
    for (int i = 0; i < 3; ++i) {
      std::string name = "T" + std::to_string(i);
      RectTransform& rect = NewImage(name, *canvas, {float(i) * 100.0f, 0}, {80, 80});
      Toggle& toggle = rect.gameObject().AddComponent<Toggle>();
      toggle.SetGraphic(NewImage(name + "Check", rect, {float(i) * 100.0f, 0}, {20, 20})
                            .gameObject()
                            .GetComponent<Image>());
      toggle.onValueChanged.Add([this, name](bool on) { changes.push_back(name + (on ? "+" : "-")); });
      toggles.push_back(&toggle);
    }
  }
  glm::vec2 On(int i) const { return {float(i) * 100.0f + 10, 10}; }  // on the check mark
  std::vector<bool> States() const {
    std::vector<bool> out;
    for (Toggle* t : toggles) out.push_back(t->isOn());
    return out;
  }

  RectTransform* canvas = nullptr;
  ToggleGroup* group = nullptr;
  std::vector<Toggle*> toggles;
  std::vector<std::string> changes;
};

TEST_F(ToggleTest, ClickFlipsAndTheCheckMarkFollows) {
  Image* check = toggles[0]->graphic();
  EXPECT_EQ(check->tint().a, 0.0f);
  Tap(On(0));  // the check mark is a child without a handler: the click reaches the toggle
  EXPECT_TRUE(toggles[0]->isOn());
  EXPECT_EQ(check->tint().a, 1.0f);
  Tap(On(0));
  EXPECT_FALSE(toggles[0]->isOn());
  EXPECT_EQ(changes, (std::vector<std::string>{"T0+", "T0-"}));

  toggles[0]->SetIsOnWithoutNotify(true);
  toggles[0]->SetIsOn(true);  // no change, no event
  toggles[0]->SetInteractable(false);
  Tap(On(0));
  EXPECT_TRUE(toggles[0]->isOn());
  EXPECT_EQ(changes.size(), 2u);
}

TEST_F(ToggleTest, GroupKeepsOneOn) {
  for (Toggle* t : toggles) group->RegisterToggle(*t);
  Tap(On(0));
  Tap(On(2));
  EXPECT_EQ(States(), (std::vector<bool>{false, false, true}));
  // The one switched off hears it before the one switched on.
  EXPECT_EQ(changes, (std::vector<std::string>{"T0+", "T0-", "T2+"}));
  Tap(On(2));  // the last one on cannot be clicked off
  EXPECT_EQ(States(), (std::vector<bool>{false, false, true}));
  group->SetAllowSwitchOff(true);
  Tap(On(2));
  EXPECT_EQ(States(), (std::vector<bool>{false, false, false}));

  toggles[1]->SetIsOn(true);  // from code too
  group->NotifyToggleOn(*toggles[0]);
  EXPECT_EQ(States(), (std::vector<bool>{true, false, false}));
  EXPECT_EQ(group->ActiveToggles(), (std::vector<Toggle*>{toggles[0]}));
  group->SetAllTogglesOff();
  EXPECT_FALSE(group->AnyTogglesOn());

  // Leaving the group ends the exclusivity; a toggle outside it cannot be made the one on.
  group->UnregisterToggle(*toggles[1]);
  EXPECT_EQ(toggles[1]->group(), nullptr);
  toggles[0]->SetIsOn(true);
  toggles[1]->SetIsOn(true);
  EXPECT_EQ(States(), (std::vector<bool>{true, true, false}));
  EXPECT_THROW(group->NotifyToggleOn(*toggles[1]), std::invalid_argument);
  // Joining while on turns the others off.
  toggles[1]->SetGroup(group);
  EXPECT_EQ(States(), (std::vector<bool>{false, true, false}));
}

TEST_F(ToggleTest, MembershipEndsWithEitherSide) {
  for (Toggle* t : toggles) t->SetGroup(group);
  engine.Destroy(toggles[1]->gameObject());
  Frame();
  EXPECT_EQ(group->toggles(), (std::vector<Toggle*>{toggles[0], toggles[2]}));

  GameObject& holder = engine.CreateObject("Holder");
  auto& other = holder.AddComponent<ToggleGroup>();
  toggles[0]->SetGroup(&other);
  EXPECT_EQ(group->toggles(), (std::vector<Toggle*>{toggles[2]}));
  engine.Destroy(holder);
  Frame();
  EXPECT_EQ(toggles[0]->group(), nullptr);
  toggles[0]->SetIsOn(true);
  toggles[2]->SetIsOn(true);
  EXPECT_TRUE(toggles[0]->isOn());
}

}  // namespace
}  // namespace engine::ui::testing
