// The UI scene's layout (null device) at phone and landscape screen sizes: the main screen's
// title, buttons, version line and the HUD's coin counter lie on the screen and, in
// landscape, apart from each other; the windows' panels with their ribbons and the game
// screen's step bar fit every screen, and in landscape the bar stays above the hat. Portrait
// keeps the main screen as authored (where the title panel's margins touch the corner
// buttons by design).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/base/SignalsController.h"
#include "engine/contexts/Contexts.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "platform/headless/HeadlessBackend.h"
#include "program/GameRunner.h"
#include "tests/support/GameRun.h"
#include "tests/support/TempFolder.h"
#include "ui/appupdate/AppUpdateWindowController.h"
#include "ui/gamescreen/GameScreenWindowController.h"
#include "ui/noads/NoAdsWindowController.h"
#include "ui/restart/RestartWindowController.h"
#include "ui/victory/VictoryWindowController.h"
#include "ui/windows/WindowsController.h"

namespace {

constexpr float DT = 1.0f / 60;

engine::RectTransform* FindRect(engine::Transform& parent, const std::string& name) {
  for (engine::Transform* child : parent.children()) {
    if (child->gameObject().name() == name) return dynamic_cast<engine::RectTransform*>(child);
    if (engine::RectTransform* found = FindRect(*child, name)) return found;
  }
  return nullptr;
}

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
  return a.min.x < b.max().x && b.min.x < a.max().x && a.min.y < b.max().y && b.min.y < a.max().y;
}

std::string Describe(const engine::Rect& r) {
  return "[" + std::to_string(r.min.x) + ", " + std::to_string(r.min.y) + "] to [" +
         std::to_string(r.max().x) + ", " + std::to_string(r.max().y) + "]";
}

// The game at one screen size, up to its main screen.
struct UiAtSize {
  explicit UiAtSize(glm::ivec2 screen) : size(screen), backend(screen) {
    engine::Log::SetEchoToStderr(false);
    std::string error;
    EXPECT_TRUE(test_support::StartGame(runner, test_support::GameRunOptions(folder, DT), backend, &error))
        << error;
    for (int i = 0; i < 600 && canvas == nullptr; ++i) {
      runner->Frame();
      engine::Scene* scene = test_support::LoadedScene(*runner, "Ui");
      if (scene == nullptr) continue;
      ui = runner->contexts().ForScene(*scene);
      for (engine::GameObject* root : scene->rootObjects())
        if (root->name() == "UiCanvas") canvas = root;
    }
    Frames(3);  // the main screen is up and placed
  }
  ~UiAtSize() {
    runner.reset();
    engine::Log::SetEchoToStderr(true);
  }
  void Frames(int n) { test_support::Frames(*runner, n); }
  engine::Rect RectOf(const std::string& path) {
    engine::Transform* at = &canvas->transform();
    std::string rest = path;
    engine::RectTransform* rect = nullptr;
    while (!rest.empty()) {  // "Window/Child": each name below the one before
      std::string::size_type slash = rest.find('/');
      rect = FindRect(*at, rest.substr(0, slash));
      EXPECT_NE(rect, nullptr) << path;
      if (rect == nullptr) return {};
      at = rect;
      rest = slash == std::string::npos ? "" : rest.substr(slash + 1);
    }
    EXPECT_TRUE(rect->gameObject().activeInHierarchy()) << path;
    return rect->worldRect();
  }
  void ExpectOnScreen(const std::string& name, const engine::Rect& r) {
    EXPECT_GE(r.min.x, 0.0f) << name << " " << Describe(r);
    EXPECT_GE(r.min.y, 0.0f) << name << " " << Describe(r);
    EXPECT_LE(r.max().x, static_cast<float>(size.x)) << name << " " << Describe(r);
    EXPECT_LE(r.max().y, static_cast<float>(size.y)) << name << " " << Describe(r);
  }

  glm::ivec2 size;
  test_support::TempFolder folder{"ui-layout"};
  engine::LogCapture log;
  platform::HeadlessBackend backend;
  std::unique_ptr<program::GameRunner> runner;
  engine::di::Context* ui = nullptr;
  engine::GameObject* canvas = nullptr;
};

const glm::ivec2 kSizes[] = {{540, 960},  {540, 1200}, {540, 1260}, {960, 540},
                             {1170, 540}, {1260, 540}, {720, 540}};

TEST(LandscapeLayout, TheMainScreenOverlapsNothingInLandscapeAndPortraitStaysAsAuthored) {
  const char* names[] = {"TitlePanel",  "PlayButton",  "SettingsButton",
                         "SoundButton", "VersionText", "CoinsWidget"};
  for (glm::ivec2 size : kSizes) {
    SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y));
    UiAtSize game(size);
    ASSERT_NE(game.canvas, nullptr);
    std::vector<std::pair<std::string, engine::Rect>> rects;
    for (const char* name : names) rects.emplace_back(name, game.RectOf(name));
    for (const auto& [name, r] : rects) game.ExpectOnScreen(name, r);
    if (size.x > size.y) {
      for (std::size_t i = 0; i < rects.size(); ++i)
        for (std::size_t j = i + 1; j < rects.size(); ++j)
          EXPECT_FALSE(Overlap(rects[i].second, rects[j].second))
              << rects[i].first << " " << Describe(rects[i].second) << " and " << rects[j].first << " "
              << Describe(rects[j].second);
    } else {
      engine::RectTransform* play = FindRect(game.canvas->transform(), "PlayButton");
      engine::RectTransform* title = FindRect(game.canvas->transform(), "TitlePanel");
      EXPECT_EQ(play->anchoredPosition(), glm::vec2(0.0f, 300.0f));
      EXPECT_EQ(title->anchoredPosition(), glm::vec2(0.0f, -150.0f));
      EXPECT_EQ(title->localScale(), glm::vec3(1.0f));
    }
    for (const std::string& e : game.log.Errors()) ADD_FAILURE() << e;
  }
}

// On every screen the windows' panels and ribbons and the step bar fit; in landscape the bar
// also keeps clear of the corners and the hat.
TEST(LandscapeLayout, WindowsFitTheScreenAndTheStepBarStaysAboveTheHat) {
  using namespace UI;
  for (glm::ivec2 size : kSizes) {
    SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y));
    UiAtSize game(size);
    ASSERT_NE(game.ui, nullptr);
    auto& windows = game.ui->Resolve<Windows::WindowsController>();
    auto check = [&](auto* window, const std::string& root) {
      using Controller = std::remove_pointer_t<decltype(window)>;
      windows.ShowModalWindow<Controller>();
      game.Frames(2);
      game.ExpectOnScreen(root + " panel", game.RectOf(root + "/Panel"));
      game.ExpectOnScreen(root + " ribbon", game.RectOf(root + "/Panel/Ribbon"));
      windows.HideWindow();
    };
    check(static_cast<Victory::VictoryWindowController*>(nullptr), "VictoryWindow");
    check(static_cast<Restart::RestartWindowController*>(nullptr), "RestartWindow");
    check(static_cast<NoAds::NoAdsWindowController*>(nullptr), "NoAdsWindow");
    check(static_cast<AppUpdate::AppUpdateWindowController*>(nullptr), "AppUpdateWindow");

    // A creation brings the step bar in; in landscape it rises between the level caption
    // and the ordered hat's picture, clear of the hat drawn in the middle.
    windows.HideWindow();
    windows.ShowWindow<GameScreen::GameScreenWindowController>();
    engine::Scene* gameScene = game.runner->engine().scenes().GetSceneByName("Game");
    game.runner->contexts()
        .ForScene(*gameScene)
        ->Resolve<Game::Controllers::SignalsController>()
        .InvokeSignal(Game::Controllers::SignalType::CreationStarted);
    game.Frames(200);
    engine::Rect bar = game.RectOf("GameScreenWindow/StepBar");
    game.ExpectOnScreen("step bar", bar);
    if (size.x > size.y) {
      EXPECT_GT(bar.min.y, size.y * 0.7f) << Describe(bar);
      for (const char* corner : {"LevelPanel", "OrderPanel"}) {
        engine::Rect r = game.RectOf(std::string("GameScreenWindow/") + corner);
        EXPECT_FALSE(Overlap(bar, r))
            << corner << " " << Describe(r) << " and the step bar " << Describe(bar);
      }
    }
    for (const std::string& e : game.log.Errors()) ADD_FAILURE() << e;
  }
}

}  // namespace
