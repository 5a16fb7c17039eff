// `milliner --example rate` end to end: the bot's round opens the popup, three stars only close
// it, four rate the game and open the store page through the open-link service; a second run on
// the same data folder never prompts again. The flavour button switches to iOS (the scene opens
// again), where asking rates at once without a popup. Screenshots at phone size show the popup
// with its stars.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/render/TextureLoader.h"
#include "tests/support/ErrorLines.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TraceReader.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr const char* STORE_PAGE = "https://play.google.com/store/apps/details?id=org.milliner.game";

test_support::ProgramResult RunExample(const test_support::TempFolder& folder, const std::string& trace,
                                       std::vector<std::string> more) {
  std::vector<std::string> args = {"--headless",
                                   "--example",
                                   "rate",
                                   "--fixed-dt",
                                   "0.0166667",
                                   "--trace",
                                   folder.Path(trace).string(),
                                   "--data-dir",
                                   folder.Path("data").string()};
  args.insert(args.end(), more.begin(), more.end());
  return test_support::RunProgram(MILLINER_PROGRAM, args, std::chrono::seconds(240));
}

// The "event" values of the trace's rate lines, in order.
std::vector<std::string> RateEvents(const std::vector<json>& trace) {
  std::vector<std::string> events;
  for (const json& line : test_support::LinesOfKind(trace, "rate")) events.push_back(line["event"]);
  return events;
}

TEST(RateExampleRun, FourStarsRateTheGameForGoodAcrossARestart) {
  test_support::TempFolder folder("rate-run");
  const test_support::ProgramResult first =
      RunExample(folder, "first.jsonl", {"--no-gpu", "--autoplay", "1"});
  ASSERT_TRUE(first.exited && first.exitCode == 0) << first.Describe();
  const std::vector<json> trace = test_support::ReadTrace(folder.Path("first.jsonl"));
  EXPECT_EQ(test_support::TraceErrors(trace), std::vector<std::string>{});
  EXPECT_EQ(RateEvents(trace),
            (std::vector<std::string>{"request", "popup_shown", "rate_button", "popup_hidden", "request",
                                      "popup_shown", "rate_button", "rated", "popup_hidden"}));
  const std::vector<json> rates = test_support::LinesOfKind(trace, "rate");
  EXPECT_EQ(rates[2]["rate"], 3);
  EXPECT_EQ(rates[6]["rate"], 4);
  const std::vector<json> links = test_support::LinesOfKind(trace, "link");
  ASSERT_EQ(links.size(), 1u);
  EXPECT_EQ(links[0]["url"], STORE_PAGE);
  EXPECT_TRUE(test_support::Contains(folder.Read("data/Saves/RateUsData.sav"), "\"wasRated\": true"));
  EXPECT_TRUE(test_support::Contains(folder.Read("data/Saves/UserData.sav"), "\"Level\": 3"));

  // The next run on the same folder: asking opens nothing, whatever the level.
  const test_support::ProgramResult second =
      RunExample(folder, "second.jsonl", {"--no-gpu", "--autoplay", "1"});
  ASSERT_TRUE(second.exited && second.exitCode == 0) << second.Describe();
  const std::vector<json> again = test_support::ReadTrace(folder.Path("second.jsonl"));
  EXPECT_EQ(test_support::TraceErrors(again), std::vector<std::string>{});
  EXPECT_EQ(RateEvents(again), std::vector<std::string>{"request"});
  EXPECT_EQ(test_support::LinesOfKind(again, "rate")[0]["canShow"], false);
  EXPECT_TRUE(test_support::LinesOfKind(again, "link").empty());
}

TEST(RateExampleRun, TheFlavourButtonSwitchesToIosWhichRatesWithoutThePopup) {
  test_support::TempFolder folder("rate-ios");
  // A tap on the flavour button, low in the middle of the 540x960 screen (y from the bottom).
  folder.Write("tap.jsonl",
               "{\"frame\":20,\"event\":\"down\",\"x\":270,\"y\":105}\n"
               "{\"frame\":23,\"event\":\"up\",\"x\":270,\"y\":105}\n");
  const test_support::ProgramResult toggle =
      RunExample(folder, "toggle.jsonl",
                 {"--no-gpu", "--frames", "90", "--input-script", folder.Path("tap.jsonl").string()});
  ASSERT_TRUE(toggle.exited && toggle.exitCode == 0) << toggle.Describe();
  const std::vector<json> toggled = test_support::ReadTrace(folder.Path("toggle.jsonl"));
  EXPECT_EQ(test_support::TraceErrors(toggled), std::vector<std::string>{});
  const std::vector<json> switches = test_support::LinesOfKind(toggled, "rate_example");
  ASSERT_EQ(switches.size(), 1u);
  EXPECT_EQ(switches[0]["flavour"], "iOS");
  EXPECT_TRUE(test_support::Contains(folder.Read("data/Preferences.json"), "\"iOS\""));

  const test_support::ProgramResult ios = RunExample(folder, "ios.jsonl", {"--no-gpu", "--autoplay", "1"});
  ASSERT_TRUE(ios.exited && ios.exitCode == 0) << ios.Describe();
  const std::vector<json> trace = test_support::ReadTrace(folder.Path("ios.jsonl"));
  EXPECT_EQ(test_support::TraceErrors(trace), std::vector<std::string>{});
  EXPECT_EQ(RateEvents(trace), (std::vector<std::string>{"request", "system_prompt", "rated"}));
  EXPECT_TRUE(test_support::LinesOfKind(trace, "link").empty());
  EXPECT_TRUE(test_support::Contains(folder.Read("data/Saves/RateUsData.sav"), "\"wasRated\": true"));
}

// For each of the five star places of the popup (a row across the middle of a 540x960 shot,
// 78 pixels apart), the pixels that are the full star's gold.
std::vector<int> GoldPerStar(const fs::path& png) {
  auto shot = engine::LoadTextureFile(png.string(), "shot");
  const auto& px = shot->pixels();
  std::vector<int> gold(5, 0);
  for (int star = 0; star < 5; ++star) {
    const int centre = shot->width() / 2 + (star - 2) * 78;
    for (int y = shot->height() * 40 / 100; y < shot->height() * 60 / 100; ++y)
      for (int x = centre - 30; x < centre + 30; ++x) {
        const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(shot->width()) +
                               static_cast<std::size_t>(x)) *
                              4;
        if (px[i] > 190 && px[i + 1] > 130 && px[i + 1] < 215 && px[i + 2] < 90)
          ++gold[static_cast<std::size_t>(star)];
      }
  }
  return gold;
}

TEST(RateExampleRun, ScreenshotsShowTheExampleAndThePopupsStars) {
  test_support::TempFolder folder("rate-shots");
  const test_support::ProgramResult plan = RunExample(folder, "plan.jsonl", {"--no-gpu", "--autoplay", "1"});
  ASSERT_TRUE(plan.exited && plan.exitCode == 0) << plan.Describe();
  std::int64_t fourStars = -1;  // the frame the rate button was pressed with four stars
  for (const json& line :
       test_support::LinesOfKind(test_support::ReadTrace(folder.Path("plan.jsonl")), "rate"))
    if (line["event"] == "rate_button" && line["rate"] == 4) fourStars = line["frame"].get<std::int64_t>();
  ASSERT_GT(fourStars, 20);
  fs::remove_all(folder.Path("data"));
  const std::string at = "10," + std::to_string(fourStars - 2);
  const test_support::ProgramResult shots =
      RunExample(folder, "shots.jsonl",
                 {"--autoplay", "1", "--size", "540x960", "--screenshot", folder.Path("rate.png").string(),
                  "--screenshot-at", at});
  ASSERT_TRUE(shots.exited && shots.exitCode == 0) << shots.Describe();
  const fs::path before = folder.Path("rate-10.png");
  const fs::path popup = folder.Path("rate-" + std::to_string(fourStars - 2) + ".png");
  ASSERT_TRUE(fs::exists(before) && fs::exists(popup));
  for (int gold : GoldPerStar(before)) EXPECT_LT(gold, 20) << "no stars before the popup";
  const std::vector<int> stars = GoldPerStar(popup);
  for (int i = 0; i < 4; ++i)
    EXPECT_GT(stars[static_cast<std::size_t>(i)], 200) << "star " << i + 1 << " is full";
  EXPECT_LT(stars[4], 20) << "the fifth star is empty";
  for (const auto& [from, name] : {std::pair{before, "rate_example"}, std::pair{popup, "rate_example_popup"}})
    fs::copy_file(from, fs::path(MILLINER_BINARY_DIR) / ("screenshot_" + std::string(name) + ".png"),
                  fs::copy_options::overwrite_existing);
}

}  // namespace
