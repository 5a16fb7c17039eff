// The bot plays the first hat on the GL device at phone size; screenshots taken while it
// paints and around the burning show the paint appear on the hat and the burn darken it.
// The frames to film are found first by a quick run on the null device (runs with a fixed
// frame time are the same frame by frame), then one run on the GL device films them all.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/render/TextureLoader.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TraceReader.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// A run that has not ended by then is taken as hung (the filmed run draws on the software
// renderer and takes about a minute in a sanitizer build).
constexpr std::chrono::minutes RUN_LIMIT{10};

test_support::ProgramResult RunProgram(const std::vector<std::string>& args) {
  return test_support::RunProgram(MILLINER_PROGRAM, args, RUN_LIMIT);
}

// Frames of the step switches (each step's start) and of each step's end.
struct StepFrames {
  std::vector<std::int64_t> starts, ends;
};

StepFrames FindSteps(const fs::path& trace) {
  StepFrames frames;
  for (const json& j : test_support::LinesOfKind(test_support::ReadTrace(trace), "signal")) {
    if (j["name"] == "CreationStarted" || j["name"] == "StepSwitchFinished")
      frames.starts.push_back(j["frame"].get<std::int64_t>());
    if (j["name"] == "StepFinished") frames.ends.push_back(j["frame"].get<std::int64_t>());
  }
  return frames;
}

// Mean colour and the count of warm pixels (red well above blue) in the centre of the shot.
struct Look {
  glm::vec3 mean{0.0f};
  int warm = 0;
};

Look LookAt(const fs::path& png) {
  auto shot = engine::LoadTextureFile(png.string(), "shot");
  Look look;
  const auto& px = shot->pixels();
  int count = 0;
  for (int y = shot->height() * 30 / 100; y < shot->height() * 60 / 100; ++y)
    for (int x = shot->width() * 25 / 100; x < shot->width() * 75 / 100; ++x) {
      std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(shot->width()) +
                       static_cast<std::size_t>(x)) *
                      4;
      glm::vec3 c(px[i], px[i + 1], px[i + 2]);
      look.mean += c;
      if (c.r - c.b > 80.0f) ++look.warm;
      ++count;
    }
  look.mean /= static_cast<float>(count);
  return look;
}

TEST(Screenshots, PaintShowsOnTheHatAndBurningDarkensIt) {
  test_support::TempFolder ws("e2e-shots");
  const std::vector<std::string> common = {"--headless", "--autoplay", "1",       "--fixed-dt",
                                           "0.0166667",  "--size",     "540x960", "--data-dir"};
  auto args = [&](const std::string& data, std::vector<std::string> more) {
    std::vector<std::string> all = common;
    all.push_back(ws.Path(data).string());
    all.insert(all.end(), more.begin(), more.end());
    return all;
  };
  auto plan = RunProgram(args("plan", {"--no-gpu", "--trace", ws.Path("plan.jsonl").string()}));
  ASSERT_EQ(plan.exitCode, 0) << plan.Describe();
  StepFrames steps = FindSteps(ws.Path("plan.jsonl"));
  ASSERT_GE(steps.starts.size(), 7u);
  ASSERT_GE(steps.ends.size(), 7u);
  // Painting is the fourth step, burning the sixth.
  std::int64_t paintStart = steps.starts[3], paintEnd = steps.ends[3];
  std::int64_t burnStart = steps.starts[5], burnEnd = steps.ends[5];
  struct Shot {
    const char* name;
    std::int64_t frame;
  };
  const Shot shots[] = {{"paint_start", paintStart + 2},
                        {"painting", paintStart + (paintEnd - paintStart) * 9 / 10},
                        {"burn_start", burnStart + 2},
                        {"burnt", burnEnd + 5}};
  // One run on the GL device films every moment, and stops after the last.
  std::string frames;
  for (const Shot& shot : shots) {
    if (!frames.empty()) frames += ',';
    frames += std::to_string(shot.frame);
  }
  fs::path base = ws.Path("shot.png");
  auto film = RunProgram(args("film", {"--frames", std::to_string(shots[3].frame + 1), "--screenshot",
                                       base.string(), "--screenshot-at", frames}));
  ASSERT_EQ(film.exitCode, 3) << "stopped before the bot's customer is sold: " << film.Describe();
  for (const Shot& shot : shots) {
    fs::path png = ws.root() / ("shot-" + std::to_string(shot.frame) + ".png");
    ASSERT_TRUE(fs::exists(png)) << shot.name;
    fs::rename(png, ws.root() / (std::string(shot.name) + ".png"));
    // Kept for people to look at.
    fs::copy_file(ws.root() / (std::string(shot.name) + ".png"),
                  fs::path(MILLINER_BINARY_DIR) / ("screenshot_" + std::string(shot.name) + ".png"),
                  fs::copy_options::overwrite_existing);
  }
  Look before = LookAt(ws.root() / "paint_start.png");
  Look painting = LookAt(ws.root() / "painting.png");
  EXPECT_GT(painting.warm, before.warm + 2000) << "the paint colour spreads over the hat";
  Look burning = LookAt(ws.root() / "burn_start.png");
  Look burnt = LookAt(ws.root() / "burnt.png");
  float brightnessBefore = burning.mean.r + burning.mean.g + burning.mean.b;
  float brightnessAfter = burnt.mean.r + burnt.mean.g + burnt.mean.b;
  EXPECT_LT(brightnessAfter, brightnessBefore - 30.0f) << "the burn colour is darker than the paint";
}

}  // namespace
