// The quests example drawn on the GL device at phone size (540x960): an unlock banner, the
// daily quest window and the achievements window. The shots are kept in the build folder
// for people to look at, and a few pixels are checked.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/contexts/Contexts.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/di/Context.h"
#include "engine/render/TextureLoader.h"
#include "modules/quests/daily/EventsLogger.h"
#include "modules/quests/daily/IService.h"
#include "modules/quests/windows/AchievementsWindow.h"
#include "modules/quests/windows/DailyQuestWindow.h"
#include "platform/headless/EglContext.h"
#include "platform/headless/HeadlessBackend.h"
#include "program/GameRunner.h"
#include "tests/support/GameRun.h"
#include "tests/support/GlRun.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

using namespace VarnelCommon::Quest::Scripts;

// Mean colour (0..255) of the pixels in [x0, x1) x [y0, y1), y counted from the top.
glm::vec3 Mean(const engine::Texture& shot, int x0, int y0, int x1, int y1) {
  glm::vec3 sum(0.0f);
  const auto& px = shot.pixels();
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      std::size_t row = static_cast<std::size_t>(shot.height() - 1 - y);
      std::size_t i = (row * static_cast<std::size_t>(shot.width()) + static_cast<std::size_t>(x)) * 4;
      sum += glm::vec3(px[i], px[i + 1], px[i + 2]);
    }
  return sum / static_cast<float>((x1 - x0) * (y1 - y0));
}

TEST(QuestsScreenshots, BannerAndBothWindowsAtPhoneSize) {
  std::string eglError;
  bool noDisplay = false;
  auto gl = platform::EglContext::Create(&eglError, &noDisplay);
  if (!gl && noDisplay) GTEST_SKIP() << "no EGL display on this machine";
  ASSERT_TRUE(gl) << eglError;

  test_support::TempFolder dataDir("quest-shots");
  engine::Log::SetEchoToStderr(false);
  engine::LogCapture log;
  platform::HeadlessBackend backend({540, 960});
  program::RunOptions options = test_support::GlRunOptions(dataDir, 1.0f / 60);
  options.example = "quests";
  options.nowUnixSeconds = 1800000000;
  std::unique_ptr<program::GameRunner> runner;
  std::string error;
  ASSERT_TRUE(test_support::StartGame(runner, options, backend, &error)) << error;
  auto frames = [&](int n) { test_support::Frames(*runner, n); };
  frames(60);
  engine::Scene* scene = runner->engine().scenes().GetSceneByName("ExampleQuests");
  ASSERT_NE(scene, nullptr);
  engine::di::Context* context = runner->contexts().ForScene(*scene);
  ASSERT_NE(context, nullptr);
  auto keep = [&](const char* name) {
    std::string shot = runner->SaveScreenshot();
    EXPECT_FALSE(shot.empty());
    fs::path folder = fs::path(MILLINER_BINARY_DIR) / "screenshots";
    fs::create_directories(folder);
    fs::path kept = folder / ("quests_" + std::string(name) + ".png");
    fs::copy_file(shot, kept, fs::copy_options::overwrite_existing);
    return engine::LoadTextureFile(kept.string(), name);
  };

  // Five brims: the first achievement stage, and the banner drops in.
  auto& events = context->Resolve<IEventsLogger>();
  glm::vec3 before = Mean(*keep("scene"), 200, 178, 440, 188);
  for (int i = 0; i < 5; ++i) events.LogEvent(Data::EventType::TestType);
  frames(45);
  auto banner = keep("banner");
  ASSERT_EQ(banner->width(), 540);
  glm::vec3 band = Mean(*banner, 200, 178, 440, 188);  // the banner's dark body below its texts
  EXPECT_LT(band.r, before.r - 60.0f) << "a dark banner over the light backdrop";
  glm::vec3 header = Mean(*banner, 160, 112, 410, 132);
  EXPECT_GT(header.r, band.r + 40.0f) << "its golden header text";

  context->Resolve<IDailyQuestService>().ShowWindow();
  frames(420);  // both banners have gone
  auto daily = keep("daily_window");
  glm::vec3 title = Mean(*daily, 100, 160, 440, 230);
  EXPECT_GT(title.r, 180.0f) << "the orange header band";
  EXPECT_LT(title.b, 120.0f);
  glm::vec3 row = Mean(*daily, 60, 300, 120, 310);
  EXPECT_GT(row.r + row.g + row.b, 600.0f) << "a cream quest card";
  context->Resolve<DailyQuestWindow>()._backButton->onClick.Invoke();
  frames(30);

  context->Resolve<IAchievementsService>().ShowWindow();
  frames(30);
  auto achievements = keep("achievements_window");
  glm::vec3 claim = Mean(*achievements, 380, 315, 470, 330);  // the first row's claim button
  EXPECT_GT(claim.g, claim.r + 30.0f) << "a green claim button for the reached stage";
  glm::vec3 locked = Mean(*achievements, 380, 425, 470, 440);  // the second row's
  EXPECT_LT(std::abs(locked.g - locked.r), 25.0f) << "a grey one for the stage not reached";
  runner.reset();
  engine::Log::SetEchoToStderr(true);
  for (const std::string& e : log.Errors()) ADD_FAILURE() << e;
}

}  // namespace
