// The shop example played by its bot twice on one data folder, drawn on the GL device at
// phone size: the first run buys a hat with coins, is refused one too dear and gets a free
// hat for a rewarded video; the second run opens with those hats owned and the coins left,
// and buys the next one. The last frame shows the selected hat's 3D preview on its stage.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/render/TextureLoader.h"
#include "tests/support/ErrorLines.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TraceReader.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr std::chrono::minutes RUN_LIMIT{10};

test_support::ProgramResult Play(const fs::path& data, const fs::path& trace, const fs::path& shot) {
  return test_support::RunProgram(
      MILLINER_PROGRAM,
      {"--headless", "--example", "shop", "--autoplay", "1", "--trace", trace.string(), "--data-dir",
       data.string(), "--fixed-dt", "0.0166667", "--size", "540x960", "--screenshot", shot.string()},
      RUN_LIMIT);
}

struct ShopRun {
  std::vector<json> shop;  // the "shop" lines
  std::vector<std::string> errors;
  json open;                                           // the line of the shop opening
  std::vector<std::string> bought, refused, rewarded;  // unlock outcomes
};

ShopRun Read(const fs::path& trace) {
  ShopRun run;
  std::vector<json> lines = test_support::ReadTrace(trace);
  run.errors = test_support::TraceErrors(lines);
  run.shop = test_support::LinesOfKind(lines, "shop");
  for (const json& line : run.shop) {
    std::string event = line.value("event", "");
    if (event == "open" && run.open.is_null()) run.open = line;
    if (event != "unlock") continue;
    std::string good = line.value("good", "");
    if (line["by"] == "reward")
      (line["unlocked"].get<bool>() ? run.rewarded : run.refused).push_back(good);
    else
      (line["unlocked"].get<bool>() ? run.bought : run.refused).push_back(good);
  }
  return run;
}

std::set<std::string> Owned(const ShopRun& run) {
  std::set<std::string> owned;
  for (const json& id : run.open.value("owned", json::array())) owned.insert(id.get<std::string>());
  return owned;
}

bool HasBotStep(const ShopRun& run, const std::string& prefix) {
  for (const json& line : run.shop)
    if (line.value("event", "") == "bot" && line.value("step", "").rfind(prefix, 0) == 0) return true;
  return false;
}

TEST(ShopExampleRun, BoughtAndRewardedHatsStayOwnedInTheNextRun) {
  test_support::TempFolder temp("shop-run");
  const fs::path data = temp.root() / "data";
  const fs::path firstTrace = temp.root() / "first.jsonl", secondTrace = temp.root() / "second.jsonl";
  const fs::path firstShot = temp.root() / "first.png", secondShot = temp.root() / "second.png";

  test_support::ProgramResult first = Play(data, firstTrace, firstShot);
  ASSERT_TRUE(first.exited && first.exitCode == 0) << first.Describe();
  ShopRun one = Read(firstTrace);
  EXPECT_TRUE(one.errors.empty()) << one.errors.front();
  ASSERT_FALSE(one.open.is_null());
  EXPECT_TRUE(Owned(one).empty());
  EXPECT_EQ(one.open["coins"].get<double>(), 200.0);  // the starter purse of a new player
  EXPECT_TRUE(HasBotStep(one, "swiped to page 1"));
  EXPECT_TRUE(HasBotStep(one, "swiped back to page 0"));
  EXPECT_TRUE(HasBotStep(one, "try on "));
  ASSERT_EQ(one.bought, std::vector<std::string>{"fedora_walnut"});  // the cheapest, 40 coins
  ASSERT_EQ(one.refused, std::vector<std::string>{"tophat_royal"});  // 900 coins
  ASSERT_EQ(one.rewarded.size(), 1u);

  test_support::ProgramResult second = Play(data, secondTrace, secondShot);
  ASSERT_TRUE(second.exited && second.exitCode == 0) << second.Describe();
  ShopRun two = Read(secondTrace);
  EXPECT_TRUE(two.errors.empty()) << two.errors.front();
  std::set<std::string> owned = Owned(two);
  EXPECT_TRUE(owned.count("fedora_walnut")) << two.open;
  EXPECT_TRUE(owned.count(one.rewarded[0])) << two.open;
  EXPECT_EQ(two.open["coins"].get<double>(), 160.0);  // no second purse
  EXPECT_EQ(two.bought, std::vector<std::string>{"bowler_moss"});
  ASSERT_EQ(two.rewarded.size(), 1u);
  EXPECT_NE(two.rewarded[0], one.rewarded[0]);  // the other free hat

  // For a person to look at: the last frames of both runs.
  fs::path screenshots = fs::path(MILLINER_BINARY_DIR) / "screenshots";
  fs::create_directories(screenshots);
  fs::copy_file(firstShot, screenshots / "shop_example_first_run.png", fs::copy_options::overwrite_existing);
  fs::copy_file(secondShot, screenshots / "shop_example_second_run.png",
                fs::copy_options::overwrite_existing);

  // The last frame: the free hat's 3D model on the cream stage of the preview frame.
  auto shot = engine::LoadTextureFile(secondShot.string(), "shot");
  ASSERT_EQ(shot->width(), 540);
  ASSERT_EQ(shot->height(), 960);
  int stage = 0, model = 0;
  const auto& px = shot->pixels();
  for (int y = 600; y < 730; ++y)  // rows from the bottom: the preview's middle
    for (int x = 100; x < 440; ++x) {
      std::size_t i = (static_cast<std::size_t>(y) * 540 + static_cast<std::size_t>(x)) * 4;
      int r = px[i], g = px[i + 1], b = px[i + 2];
      bool isStage = std::abs(r - 0xFB) < 12 && std::abs(g - 0xEB) < 12 && std::abs(b - 0xCB) < 12;
      (isStage ? stage : model) += 1;
    }
  EXPECT_GT(stage, 5000) << "no stage behind the preview";
  EXPECT_GT(model, 5000) << "no hat on the stage";
}

}  // namespace
