// The start-up flow with the real content: splash, loading, game and UI, loading removed.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "app/LoadingBarWidget.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "platform/headless/HeadlessBackend.h"
#include "program/GameRunner.h"
#include "tests/support/ErrorLines.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

// One run of the game on the headless backend, with its data written to a temporary folder of its
// own so that no test sees another's saves. The log capture is a member, so it already exists when
// the constructor body starts the runner, and start-up errors can be read from it afterwards.
struct FlowRun {
  explicit FlowRun(std::string assets = MILLINER_SOURCE_DIR "/assets", std::string firstScene = "Splash")
      : backend({540, 960}) {
    engine::Log::SetEchoToStderr(false);
    program::RunOptions options;
    options.assetRoot = std::move(assets);
    options.dataDir = dataDir.string();
    // A fixed step ties frame counts to game time: 120 frames are 120 / 60 = 2 seconds, however
    // fast the machine is.
    options.fixedDt = 1.0f / 60;
    options.firstScene = std::move(firstScene);
    runner = std::make_unique<program::GameRunner>(options, backend);
    std::string error;
    started = runner->Start(&error);
    // An ASSERT cannot stand in a constructor because it returns from the function, so a failed
    // start is reported here and the test goes on.
    EXPECT_TRUE(started) << error;
  }
  ~FlowRun() {
    // The runner goes first, while the echo is still off, so what it logs on its way out stays off
    // stderr too.
    runner.reset();
    engine::Log::SetEchoToStderr(true);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) runner->Frame();
  }
  std::vector<std::string> SceneNames() {
    std::vector<std::string> names;
    for (engine::Scene* s : runner->engine().scenes().loadedScenes()) names.push_back(s->name());
    return names;
  }

  // Members are initialised in this order: dataDir reads dataFolder, and the runner, last in line,
  // is destroyed before the backend it was given.
  test_support::TempFolder dataFolder{"sceneflow"};
  fs::path dataDir = dataFolder.root();
  engine::LogCapture log;
  platform::HeadlessBackend backend;
  std::unique_ptr<program::GameRunner> runner;
  bool started = false;
};

TEST(SceneFlow, EndsWithGameAndUiLoadedAndTheLoadingSceneGone) {
  FlowRun run;
  run.Frames(3);
  EXPECT_EQ(run.SceneNames(), (std::vector<std::string>{"Loading", "Game", "Ui"}));
  EXPECT_TRUE(fs::exists(run.dataDir / "Saves" / "PlayerData.sav"))
      << "the game scene registered the player record";
  EXPECT_TRUE(fs::exists(run.dataDir / "Saves" / "UserInventory.sav"));
  run.Frames(120);
  EXPECT_EQ(run.SceneNames(), (std::vector<std::string>{"Game", "Ui"}));
  // The message after << is evaluated only when the check fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(run.log.Errors().empty()) << run.log.Errors().front();
}

TEST(SceneFlow, UiSceneWithoutTheGameSceneFailsToInstall) {
  FlowRun run(MILLINER_SOURCE_DIR "/assets", "Ui");
  run.Frames(2);
  EXPECT_TRUE(run.SceneNames().empty());
  auto errors = run.log.Errors();
  // Stops the test here if nothing was logged, as errors[0] below needs an entry.
  ASSERT_FALSE(errors.empty());
  EXPECT_NE(errors[0].find("scene 'Ui' needs the context of scene 'Game'"), std::string::npos) << errors[0];
}

TEST(SceneFlow, FailedGameSceneLoadLeavesTheBarAtNinetyPercent) {
  test_support::TempFolder assets("sceneflow-assets");
  // Works on a copy, so removing Game.json does not touch the source tree.
  fs::copy(MILLINER_SOURCE_DIR "/assets", assets.root(), fs::copy_options::recursive);
  fs::remove(assets.Path("scenes/Game.json"));
  FlowRun run(assets.root().string());
  // Longer than the 123 frames after which the normal flow has dropped the loading scene, so a
  // scene still there has really stayed.
  run.Frames(200);
  EXPECT_EQ(run.SceneNames(), (std::vector<std::string>{"Loading"})) << "the loading scene stays";
  engine::Scene* loading = run.runner->engine().scenes().GetSceneByName("Loading");
  ASSERT_NE(loading, nullptr);
  auto* bar = loading->FindFirst<Core::Scenes::LoadingBarWidget>();
  ASSERT_NE(bar, nullptr);
  EXPECT_FLOAT_EQ(bar->loadingFillImage->fillAmount(), 0.9f);
  EXPECT_FALSE(test_support::ErrorsWith(run.log, "Game.json").empty())
      << "the failure names the missing file";
}

// The null device uploads nothing, so the first screens decode no picture: every texture of
// the game and UI scenes' renderers and images still waits for its first use.
TEST(SceneFlow, OnTheNullDeviceTheFirstScreensDecodeNoPicture) {
  FlowRun run;
  run.Frames(3);
  ASSERT_EQ(run.SceneNames(), (std::vector<std::string>{"Loading", "Game", "Ui"}));
  std::set<const engine::Texture*> textures;
  // The cast gives null for a null pointer and for other kinds of texture, so both are skipped;
  // the set counts a shared texture once.
  auto note = [&](const engine::TextureBase* texture) {
    if (auto* plain = dynamic_cast<const engine::Texture*>(texture)) textures.insert(plain);
  };
  for (const char* name : {"Game", "Ui"})
    for (engine::GameObject* root : run.runner->engine().scenes().GetSceneByName(name)->rootObjects()) {
      for (engine::Renderer* renderer : root->GetComponentsInChildren<engine::Renderer>(true))
        for (const auto& material : renderer->sharedMaterials)
          if (material != nullptr)
            for (const auto& [property, texture] : material->textures()) note(texture.get());
      for (engine::ui::Image* image : root->GetComponentsInChildren<engine::ui::Image>(true))
        if (image->sprite() != nullptr) note(image->sprite()->texture.get());
    }
  // Without a lower bound the loop below would pass on an empty set.
  EXPECT_GE(textures.size(), 10u) << "the workshop's surfaces and the windows' art";
  for (const engine::Texture* texture : textures) EXPECT_FALSE(texture->hasPixels()) << texture->name();
}

}  // namespace
