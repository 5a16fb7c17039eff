// `milliner --example movement` end to end: the bot's dragged loop moves the body across the
// floor (the trace's movement lines), and on the GL device at phone size the camera keeps the
// hat in the middle of the screen while the floor slides under it.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "engine/render/TextureLoader.h"
#include "tests/support/ErrorLines.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TraceReader.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Both tests start the program through here, so they share a fixed step of about a sixtieth of a
// second and scripted input. The data folder sits inside the caller's own temporary folder, which
// keeps saved state from one test out of the other.
test_support::ProgramResult RunExample(const test_support::TempFolder& folder,
                                       std::vector<std::string> more) {
  std::vector<std::string> args = {"--headless", "--example",  "movement",
                                   "--autoplay", "1",          "--fixed-dt",
                                   "0.0166667",  "--data-dir", folder.Path("data").string()};
  // The caller's flags go after the shared ones, so each test adds only its own output and device
  // options.
  args.insert(args.end(), more.begin(), more.end());
  return test_support::RunProgram(MILLINER_PROGRAM, args, std::chrono::seconds(240));
}

TEST(MovementExampleRun, TheDraggedLoopMovesTheBody) {
  test_support::TempFolder folder("movement-run");
  const test_support::ProgramResult run =
      RunExample(folder, {"--no-gpu", "--trace", folder.Path("t.jsonl").string()});
  ASSERT_TRUE(run.exited && run.exitCode == 0) << run.Describe();
  const std::vector<json> trace = test_support::ReadTrace(folder.Path("t.jsonl"));
  EXPECT_EQ(test_support::TraceErrors(trace), std::vector<std::string>{});
  const std::vector<json> moves = test_support::LinesOfKind(trace, "movement");
  // Two lines are the least that can show movement. With none, front() and back() below would be
  // undefined, and with one they would be the same point.
  ASSERT_GE(moves.size(), 2u);
  // Starting from zero makes the first line prove movement too, since each distance must be
  // strictly above the one before.
  float lastDistance = 0.0f;
  for (const json& move : moves) {
    EXPECT_GT(move["distance"].get<float>(), lastDistance);
    lastDistance = move["distance"].get<float>();
    EXPECT_FLOAT_EQ(move["position"][1].get<float>(), 0.0f) << "it stands on the floor";
  }
  EXPECT_GT(lastDistance, 3.0f);
  // Index 1 is the height, checked above, so only x and z go into the floor position.
  const glm::vec2 first(moves.front()["position"][0].get<float>(), moves.front()["position"][2].get<float>());
  const glm::vec2 last(moves.back()["position"][0].get<float>(), moves.back()["position"][2].get<float>());
  // Distance travelled keeps growing even on a path that returns to its start, so the end points
  // are compared separately.
  EXPECT_GT(glm::length(last - first), 1.0f);
}

// The share of the middle of the shot (a box around the screen's centre) that is the hat's red.
float RedShareInTheMiddle(const fs::path& png) {
  auto shot = engine::LoadTextureFile(png.string(), "shot");
  const auto& px = shot->pixels();
  int red = 0, count = 0;
  // Multiplying before dividing keeps the integer percentages from truncating to zero. A 540x960
  // shot gives columns 189 to 350 and rows 384 to 575, 31104 pixels in all, so a share above 0.1
  // takes more than 3110 red ones.
  for (int y = shot->height() * 40 / 100; y < shot->height() * 60 / 100; ++y)
    for (int x = shot->width() * 35 / 100; x < shot->width() * 65 / 100; ++x) {
      const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(shot->width()) +
                             static_cast<std::size_t>(x)) *
                            4;
      // Red must be bright and also lead green and blue by more than 60: (200, 120, 100) counts,
      // while a pale (255, 200, 200) does not.
      if (px[i] > 150 && px[i] > px[i + 1] + 60 && px[i] > px[i + 2] + 60) ++red;
      ++count;
    }
  return static_cast<float>(red) / static_cast<float>(count);
}

TEST(MovementExampleRun, TheCameraKeepsTheHatInTheMiddleAsItMoves) {
  test_support::TempFolder folder("movement-shots");
  const test_support::ProgramResult run =
      RunExample(folder, {"--size", "540x960", "--screenshot", folder.Path("movement.png").string(),
                          "--screenshot-at", "30,110"});
  ASSERT_TRUE(run.exited && run.exitCode == 0) << run.Describe();
  // The two frame numbers are expected in the file names, before the extension.
  const fs::path early = folder.Path("movement-30.png"), later = folder.Path("movement-110.png");
  ASSERT_TRUE(fs::exists(early) && fs::exists(later));
  EXPECT_GT(RedShareInTheMiddle(early), 0.1f);
  EXPECT_GT(RedShareInTheMiddle(later), 0.1f);
  // The floor moved under the camera: the two shots differ away from the hat.
  auto a = engine::LoadTextureFile(early.string(), "a");
  auto b = engine::LoadTextureFile(later.string(), "b");
  int differing = 0;
  // This band ends at 35% of the height, above the box searched for the hat, which starts at 40%.
  for (int y = a->height() * 25 / 100; y < a->height() * 35 / 100; ++y)
    for (int x = 0; x < a->width(); ++x) {
      const std::size_t i =
          (static_cast<std::size_t>(y) * static_cast<std::size_t>(a->width()) + static_cast<std::size_t>(x)) *
          4;
      differing += std::abs(static_cast<int>(a->pixels()[i]) - static_cast<int>(b->pixels()[i])) > 12;
    }
  // At 540x960 the band holds 51840 pixels and more than 1080 must differ, two full rows' worth.
  EXPECT_GT(differing, a->width() * 2);
  // Without overwrite_existing a second run would throw here on the copy left by the first.
  fs::copy_file(later, fs::path(MILLINER_BINARY_DIR) / "screenshot_movement_example.png",
                fs::copy_options::overwrite_existing);
}

}  // namespace
