/*
 * Runs the debug panel's view inside a real engine and checks that a key shows and hides the
 * panel, and that its text fields and reset button change the player's money and level. DebugRig
 * builds the save container, controller, panel and input fields, hands them to the view and runs
 * one frame before a test begins. Tests then send key events through engine frames or call the
 * view's methods directly, and read the result from the controller's player data.
 */
#include <gtest/gtest.h>

#include "app/base/SignalsController.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/NativeDataFolder.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "game/creation/controllers/DataController.h"
#include "game/creation/view/DebugView.h"
#include "persistence/DataContainer.h"
#include "tests/support/TempFolder.h"

namespace {

struct DebugRig {
  DebugRig()
      : engine(MILLINER_SOURCE_DIR "/assets"),
        folder(temp.root().string()),
        container(folder),
        controller(container, levels, hub) {
    // The player data is registered before the controller initializes, and the view receives the
    // controller and its references before the first frame runs, so it is fully wired by then.
    container.RegisterSaveable(std::make_unique<Game::Data::PlayerData>());
    controller.Initialize();
    engine::Scene* scene = &engine.scenes().persistentScene();
    auto& panel = engine.CreateObject("Panel", scene);
    panel.AddComponent<engine::Camera>();
    money = &engine.CreateObject("Money", scene, true).AddComponent<engine::ui::InputField>();
    level = &engine.CreateObject("Level", scene, true).AddComponent<engine::ui::InputField>();
    // The view sits on an object of its own, apart from the panel it hides, so hiding the panel
    // does not deactivate the view that must react to the next key press.
    view = &engine.CreateObject("Debug", scene).AddComponent<Game::View::DebugView>();
    view->Construct(controller);
    view->uiCamera = panel.GetComponent<engine::Camera>();
    view->moneyInput = money;
    view->levelInput = level;
    engine.Frame(0.02f, {});
  }
  // Shutdown runs before any member is destroyed. The controller, hub and container are declared
  // after the engine and so are destroyed before it; without this call the view could outlive the
  // controller it was given.
  ~DebugRig() { engine.Shutdown(); }
  // Press and release go into separate frames, so the key is up again before the next call and a
  // second call counts as a new press.
  void PressToggle() {
    engine::PlatformEvent down;
    down.kind = engine::PlatformEvent::Kind::KeyDown;
    down.key = engine::KeyF1;
    engine::PlatformEvent up = down;
    up.kind = engine::PlatformEvent::Kind::KeyUp;
    engine.Frame(0.02f, {down});
    engine.Frame(0.02f, {up});
  }
  bool IsShown() const { return view->uiCamera->gameObject().activeSelf(); }

  test_support::TempFolder temp{"debug"};  // first: it outlives everything that writes there
  engine::Engine engine;
  Game::Data::LevelsData levels;
  engine::NativeDataFolder folder;
  VarnelCommon::SaveSystem::DataContainer container;
  Game::Controllers::SignalsController hub;
  Game::Controllers::DataController controller;
  engine::ui::InputField* money = nullptr;
  engine::ui::InputField* level = nullptr;
  Game::View::DebugView* view = nullptr;
};

TEST(DebugView, HiddenUntilTheKeyThenToggles) {
  DebugRig rig;
  EXPECT_FALSE(rig.IsShown()) << "the panel starts hidden";
  rig.PressToggle();
  EXPECT_TRUE(rig.IsShown());
  rig.PressToggle();
  EXPECT_FALSE(rig.IsShown());
}

TEST(DebugView, FieldsChangeMoneyAndLevelAndResetZeroesThem) {
  DebugRig rig;
  rig.money->SetText("250");
  rig.view->AddMoney();
  // Blanks around the number are accepted; a blank inside it is not, as the "1 2" case of the next
  // test shows.
  rig.level->SetText(" 4 ");
  rig.view->SetLevel();
  EXPECT_EQ(rig.controller.CurrentPlayerData().MoneyCount, 250);
  EXPECT_EQ(rig.controller.CurrentPlayerData().Level, 4);
  rig.view->ResetSaves();
  EXPECT_EQ(rig.controller.CurrentPlayerData().MoneyCount, 0);
  EXPECT_EQ(rig.controller.CurrentPlayerData().Level, 0);
}

TEST(DebugView, TextThatIsNotA32BitIntegerFailsAndChangesNothing) {
  DebugRig rig;
  // The texts cover no digits, trailing letters, no number at all, a value above 2147483647, two
  // numbers and a doubled sign. The value out of range raises the same invalid_argument as the
  // malformed ones.
  for (const char* text : {"", " ", "12a", "abc", "3000000000", "1 2", "+-3"}) {
    SCOPED_TRACE(text);
    rig.money->SetText(text);
    rig.level->SetText(text);
    EXPECT_THROW(rig.view->AddMoney(), std::invalid_argument);
    EXPECT_THROW(rig.view->SetLevel(), std::invalid_argument);
  }
  EXPECT_EQ(rig.controller.CurrentPlayerData().MoneyCount, 0);
  EXPECT_EQ(rig.controller.CurrentPlayerData().Level, 0);
}

TEST(DebugView, ButtonsCallItAndMayGoFirstAtTeardown) {
  DebugRig rig;
  auto& button = rig.engine.CreateObject("Reset", &rig.engine.scenes().persistentScene(), true)
                     .AddComponent<engine::ui::Button>();
  rig.view->resetButton = &button;
  rig.view->Start();  // wires the buttons as it does when the scene starts
  // Gives the reset something to clear, since the count starts at 0 and an unwired button would
  // otherwise pass.
  rig.controller.AddMoney(5);
  button.onClick.Invoke();
  EXPECT_EQ(rig.controller.CurrentPlayerData().MoneyCount, 0) << "the reset button reset the saves";
  // The frame between the two Destroy calls lets the button disappear completely before the view's
  // own teardown starts.
  rig.engine.Destroy(button.gameObject());
  rig.engine.Frame(0.02f, {});
  rig.engine.Destroy(rig.view->gameObject());
  rig.engine.Frame(0.02f, {});  // the panel detaches from buttons that are gone without touching them
}

}  // namespace
