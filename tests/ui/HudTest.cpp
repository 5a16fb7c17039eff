// The HUD on a bare engine with tweens: the counting animation of the coin widget, the HUD
// switch, and the counter following whichever coin store (trade coins or wallet) changed last.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>

#include "app/base/SignalsController.h"
#include "app/base/SpriteAtlasesContainer.h"
#include "engine/core/Log.h"
#include "engine/platform/NativeDataFolder.h"
#include "engine/ui/Text.h"
#include "game/creation/PlayerData.h"
#include "game/creation/controllers/DataController.h"
#include "persistence/DataContainer.h"
#include "tests/app/AppFixture.h"
#include "tests/support/TempFolder.h"
#include "ui/hud/HudController.h"
#include "ui/hud/HudModel.h"
#include "ui/hud/HudView.h"
#include "ui/hud/ResourceWidgetDataProvider.h"
#include "ui/hud/ResourceWidgetView.h"

namespace {

using Game::Controllers::SignalType;
using UI::Hud::ResourceWidgetView;

// Tests the coin counter without loading a scene, on objects built by hand. WidgetRig makes the
// widget alone, and HudRig adds real storage, the data controller, the wallet, the hub and the
// HUD's model and controller around it. Amounts go in through UpdateView, AddMoney or
// TryUpdateWallet and come out as the label's text, which is also where a new count takes its
// starting number. A change therefore shows only after the start delay and the counting time, and
// the tests step 1.2 s or so before they read the label.
constexpr float DT = 1.0f / 60;

// A coin widget: its label (authored "0") and the panel the HUD switch shows and hides.
struct WidgetRig : AppFixture {
  // The label sits under the panel and the panel under the widget, so hiding the panel hides the
  // number while the widget's own object stays active. The label needs a whole number from the
  // start, because UpdateView parses it.
  WidgetRig() {
    engine::GameObject& root = Make("Coins", true);
    widget = &root.AddComponent<ResourceWidgetView>();
    panel = &Make("Panel", true);
    panel->transform().SetParent(&root.transform());
    engine::GameObject& labelObject = Make("Label", true);
    labelObject.transform().SetParent(&panel->transform());
    label = &labelObject.AddComponent<engine::ui::Text>();
    label->SetText("0");
    widget->label = label;
    widget->hudObject = panel;
  }
  void Seconds(float s) { Frames(static_cast<int>(std::lround(s / DT)), DT); }

  ResourceWidgetView* widget = nullptr;
  engine::GameObject* panel = nullptr;
  engine::ui::Text* label = nullptr;
};

// The fraction is cut, not rounded (12.9 shows 12), and a value beyond int stops at 2147483647.
TEST(ResourceWidget, CountsToTheWholePartAfterTheDelay) {
  struct Case {
    double count;
    const char* shown;
  };
  for (Case c : {Case{12.9, "12"}, Case{0.99, "0"}, Case{250.0, "250"}, Case{1e12, "2147483647"}}) {
    WidgetRig rig;
    rig.widget->UpdateView(c.count);
    // 0.48 s rounds to 29 frames, just inside the delay. The next two waits bring the total to 50
    // frames (0.83 s, mid-count) and 68 frames (1.13 s, finished).
    rig.Seconds(0.48f);
    EXPECT_EQ(rig.label->text(), "0") << c.count << ": nothing moves during the 0.5 s delay";
    rig.Seconds(0.35f);
    // Small values are left out: 0.99 shows "0" throughout, so it has no number in between to
    // catch.
    if (c.count >= 100.0) {
      int midway = std::stoi(rig.label->text());
      EXPECT_GT(midway, 0) << c.count;
      EXPECT_LT(midway, std::stoi(c.shown)) << c.count << ": counting, not jumping";
    }
    rig.Seconds(0.3f);
    EXPECT_EQ(rig.label->text(), c.shown) << c.count;
  }
}

TEST(ResourceWidget, OverlappingCountsEndAtTheLaterValueAndCountDown) {
  WidgetRig rig;
  rig.widget->UpdateView(40.0);
  rig.Seconds(0.3f);
  // Sent 0.3 s into the first count's delay. The longer wait covers both counts, so a first one
  // still running would leave its 40 on the label.
  rig.widget->UpdateView(25.0);  // starts from the label's "0": the first count has not begun
  rig.Seconds(1.5f);
  EXPECT_EQ(rig.label->text(), "25");
  rig.widget->UpdateView(3.0);
  rig.Seconds(1.2f);
  EXPECT_EQ(rig.label->text(), "3") << "counts down too";
}

TEST(ResourceWidget, LabelThatIsNotAWholeNumberFails) {
  // The whole text has to be a number: "12.5" and "7 " begin with digits but are refused for what
  // follows them.
  for (const char* text : {"Coins", "", "12.5", "7 "}) {
    WidgetRig rig;
    rig.label->SetText(text);
    EXPECT_THROW(rig.widget->UpdateView(5.0), std::invalid_argument) << "'" << text << "'";
    // The throw comes before any count is started, so the label keeps its text.
    rig.Seconds(1.2f);
    EXPECT_EQ(rig.label->text(), text);
  }
}

// The HUD of the UI scene over the real data controller, wallet and hub.
struct HudRig : WidgetRig {
  // Members are built in the order they are declared, not in the order of this list; each one
  // refers to those before it, from the folder up to the provider.
  HudRig()
      : folder(temp.root().string()),
        container(folder),
        profile(container),
        data(container, levels, hub),
        provider(atlases, profile) {
    container.RegisterSaveable(std::make_unique<VarnelCommon::UserProfile::UserInventory>());
    container.RegisterSaveable(std::make_unique<VarnelCommon::UserProfile::UserData>());
    container.RegisterSaveable(std::make_unique<Game::Data::PlayerData>());
    data.Initialize();
    // The 7 coins are there before the view exists, so the first number shown has to come from the
    // stored balance and not from a change.
    data.AddMoney(7);
    view = &Make("Hud", true).AddComponent<UI::Hud::HudView>();
    view->resourceWidgetView = widget;
    view->Construct(data, hub);
    model = std::make_unique<UI::Hud::HudModel>(provider, data);
    controller = std::make_unique<UI::Hud::HudController>(*view, *model);
    controller->Initialize();
    Frames(1, DT);  // the view starts
  }
  // Runs while the view, model, hub and data are still alive, since the members and the base with
  // its engine are destroyed after this body.
  ~HudRig() { controller->Dispose(); }

  test_support::TempFolder temp{"hud"};
  engine::NativeDataFolder folder;
  VarnelCommon::SaveSystem::DataContainer container;
  VarnelCommon::UserProfile::BaseUserProfileModel profile;
  Game::Data::LevelsData levels;
  Game::Controllers::SignalsController hub;
  Game::Controllers::DataController data;
  Core::Sprites::SpriteAtlasesContainer atlases;
  UI::Hud::ResourceWidgetDataProvider provider;
  UI::Hud::HudView* view = nullptr;
  std::unique_ptr<UI::Hud::HudModel> model;
  std::unique_ptr<UI::Hud::HudController> controller;
};

TEST(Hud, StartsWithTheTradeCoinsAndFollowsTheStoreThatChangedLast) {
  HudRig rig;
  EXPECT_EQ(rig.provider.currentResource(), std::optional<std::string>("coins"));
  rig.Seconds(1.2f);
  EXPECT_EQ(rig.label->text(), "7") << "the trade coins when the view starts";

  // AddMoney adds to the balance: 7 + 30 = 37. The later + 1 gives 38, which shows that the
  // wallet's 12.5 in between left the trade coins alone.
  rig.data.AddMoney(30);
  rig.Seconds(1.2f);
  EXPECT_EQ(rig.label->text(), "37");

  ASSERT_TRUE(rig.profile.TryUpdateWallet("coins", 12.5));
  rig.Seconds(1.2f);
  EXPECT_EQ(rig.label->text(), "12") << "the wallet's coins, changed last";

  rig.profile.TryUpdateWallet("keys", 3);  // another currency: the wallet's coins again
  rig.Seconds(1.2f);
  EXPECT_EQ(rig.label->text(), "12");

  rig.data.AddMoney(1);
  rig.Seconds(1.2f);
  EXPECT_EQ(rig.label->text(), "38");
}

TEST(Hud, SwitchSignalHidesAndShowsThePanelWhileCountingGoesOn) {
  HudRig rig;
  rig.Seconds(1.2f);
  rig.hub.InvokeSignal(SignalType::SwitchHudState, false);
  EXPECT_FALSE(rig.panel->activeSelf());
  EXPECT_TRUE(rig.widget->gameObject().activeSelf()) << "only the HUD part goes";
  // Added while the panel is hidden: 7 + 50 = 57 must already be on the label when it returns,
  // without a new count.
  rig.data.AddMoney(50);
  rig.Seconds(1.2f);
  rig.hub.InvokeSignal(SignalType::SwitchHudState, true);
  EXPECT_TRUE(rig.panel->activeSelf());
  EXPECT_EQ(rig.label->text(), "57") << "current when it reappears";
}

TEST(Hud, ProviderLooksUpTheLowerCasedIconAndReportsOnlyAfterAChoice) {
  HudRig rig;
  UI::Hud::ResourceWidgetDataProvider own(rig.atlases, rig.profile);
  int reports = 0;
  double last = -1.0;
  own.UpdateResource.Add([&](double v) {
    ++reports;
    last = v;
  });
  rig.profile.TryUpdateWallet("Keys", 2);
  EXPECT_EQ(reports, 0) << "no currency chosen yet";
  // Asking for the widget data is what chooses the currency. From here on wallet changes are
  // reported, with the new total and not the amount added: 2 + 4 = 6.
  UI::Hud::ResourceWidgetData widget = own.GetWidgetData("Keys");
  ASSERT_NE(widget.Icon, nullptr);
  EXPECT_EQ(widget.Icon->name(), "keys_icon");
  EXPECT_EQ(widget.Count, 2.0);
  rig.profile.TryUpdateWallet("Keys", 4);
  EXPECT_EQ(reports, 1);
  EXPECT_EQ(last, 6.0);
  EXPECT_EQ(rig.provider.currentResource(), std::optional<std::string>("coins")) << "each has its own choice";
}

TEST(Hud, DrawResourceWidgetOnlyWritesALogLine) {
  // Declared before the rig, because the line is written while the rig is being built.
  engine::LogCapture log;
  HudRig rig;
  bool written = false;
  for (const auto& line : log.Lines()) written = written || line.text == "DrawResourceWidget";
  EXPECT_TRUE(written);
}

}  // namespace
