// The main screen's layout in the real UI scene (null device) at phone and landscape screen
// sizes: its title, buttons, version line and the HUD's coin counter lie on the screen, in
// landscape apart from each other, and portrait keeps the layout as authored (where the
// title panel's margins touch the corner buttons by design).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "platform/headless/HeadlessBackend.h"
#include "program/GameRunner.h"
#include "tests/support/TempFolder.h"

namespace {

// Starts the game anew for each screen size, runs it until the "UiCanvas" root exists, and
// measures six named elements in screen pixels. FindRect searches the hierarchy depth first for
// the first match of a name, and the rectangles it leads to are then checked against the screen
// and, in landscape, against each other with Overlap. In portrait the authored positions are
// compared instead of the overlaps. Errors logged during a run also fail the test.
engine::RectTransform* FindRect(engine::Transform& parent, const std::string& name) {
  for (engine::Transform* child : parent.children()) {
    // A matching name ends the search of this branch even when the child has no RectTransform: the
    // cast gives null, and the caller one level up goes on with its next child.
    if (child->gameObject().name() == name) return dynamic_cast<engine::RectTransform*>(child);
    if (engine::RectTransform* found = FindRect(*child, name)) return found;
  }
  return nullptr;
}

// The comparisons are strict, so rectangles that only share an edge do not overlap: one ending at
// x = 100 and one starting there are apart.
bool Overlap(const engine::Rect& a, const engine::Rect& b) {
  return a.min.x < b.max().x && b.min.x < a.max().x && a.min.y < b.max().y && b.min.y < a.max().y;
}

std::string Describe(const engine::Rect& r) {
  return "[" + std::to_string(r.min.x) + ", " + std::to_string(r.min.y) + "] to [" +
         std::to_string(r.max().x) + ", " + std::to_string(r.max().y) + "]";
}

TEST(MainScreenLayout, NothingOverlapsInLandscapeAndPortraitStaysAsAuthored) {
  const char* names[] = {"TitlePanel",  "PlayButton",  "SettingsButton",
                         "SoundButton", "VersionText", "CoinsWidget"};
  const glm::ivec2 sizes[] = {{540, 960}, {540, 1200}, {960, 540}, {1170, 540}, {1260, 540}, {720, 540}};
  engine::Log::SetEchoToStderr(false);
  for (glm::ivec2 size : sizes) {
    SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y));
    test_support::TempFolder folder("main-layout");
    // Created before the runner so that it also records what is logged during start-up.
    engine::LogCapture log;
    platform::HeadlessBackend backend(size);
    program::RunOptions options;
    options.assetRoot = MILLINER_SOURCE_DIR "/assets";
    options.dataDir = folder.root().string();
    options.fixedDt = 1.0f / 60;
    auto runner = std::make_unique<program::GameRunner>(options, backend);
    std::string error;
    ASSERT_TRUE(runner->Start(&error)) << error;
    engine::GameObject* canvas = nullptr;
    // Waits at most 600 frames, 10 s at the fixed step. The scene may be known before it is
    // loaded, so both are checked before its roots are read.
    for (int i = 0; i < 600 && canvas == nullptr; ++i) {
      runner->Frame();
      engine::Scene* ui = runner->engine().scenes().GetSceneByName("Ui");
      if (ui == nullptr || !ui->isLoaded()) continue;
      for (engine::GameObject* root : ui->rootObjects())
        if (root->name() == "UiCanvas") canvas = root;
    }
    ASSERT_NE(canvas, nullptr);
    for (int i = 0; i < 3; ++i) runner->Frame();  // the main screen is up and placed

    std::vector<std::pair<std::string, engine::Rect>> rects;
    for (const char* name : names) {
      engine::RectTransform* rect = FindRect(canvas->transform(), name);
      ASSERT_NE(rect, nullptr) << name;
      // An inactive element would make the position checks meaningless, so it fails here.
      ASSERT_TRUE(rect->gameObject().activeInHierarchy()) << name;
      rects.emplace_back(name, rect->worldRect());
    }
    for (const auto& [name, r] : rects) {
      EXPECT_GE(r.min.x, 0.0f) << name << " " << Describe(r);
      EXPECT_GE(r.min.y, 0.0f) << name << " " << Describe(r);
      EXPECT_LE(r.max().x, static_cast<float>(size.x)) << name << " " << Describe(r);
      EXPECT_LE(r.max().y, static_cast<float>(size.y)) << name << " " << Describe(r);
    }
    if (size.x > size.y) {
      // j starts after i, so an element is not compared with itself and the six give 15 pairs.
      for (std::size_t i = 0; i < rects.size(); ++i)
        for (std::size_t j = i + 1; j < rects.size(); ++j)
          EXPECT_FALSE(Overlap(rects[i].second, rects[j].second))
              << rects[i].first << " " << Describe(rects[i].second) << " and " << rects[j].first << " "
              << Describe(rects[j].second);
    } else {
      // Both names were found above, so neither pointer is null here.
      engine::RectTransform* play = FindRect(canvas->transform(), "PlayButton");
      engine::RectTransform* title = FindRect(canvas->transform(), "TitlePanel");
      EXPECT_EQ(play->anchoredPosition(), glm::vec2(0.0f, 300.0f));
      EXPECT_EQ(title->anchoredPosition(), glm::vec2(0.0f, -150.0f));
      EXPECT_EQ(title->localScale(), glm::vec3(1.0f));
    }
    // Shut down before the log is read, so that errors from the shutdown count as well.
    runner.reset();
    for (const std::string& e : log.Errors()) ADD_FAILURE() << e;
  }
  engine::Log::SetEchoToStderr(true);
}

}  // namespace
