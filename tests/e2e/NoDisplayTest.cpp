// A window run on a machine that cannot show the window: the program says so in one line
// and lets the bot play headless instead, leaving what it did in the data folder, and keeps
// the options it was given.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/ProgramRun.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TraceReader.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr std::chrono::seconds kLimit{120};

// The stderr lines that announce the headless run instead of the window.
std::vector<std::string> FallbackLines(const std::string& err) {
  std::vector<std::string> lines;
  std::istringstream in(err);
  for (std::string line; std::getline(in, line);)
    if (line.find("headless instead") != std::string::npos) lines.push_back(line);
  return lines;
}

bool HasLogLine(const std::vector<json>& trace, const std::string& text) {
  for (const json& line : test_support::LinesOfKind(trace, "log"))
    if (line["text"] == text) return true;
  return false;
}

// Width and height from a PNG's header; zero when the file is not a PNG.
std::pair<std::uint32_t, std::uint32_t> PngSize(const std::string& bytes) {
  if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0 || bytes.compare(12, 4, "IHDR") != 0)
    return {0, 0};
  auto at = [&](std::size_t offset) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<unsigned char>(bytes[offset + i]);
    return value;
  };
  return {at(16), at(20)};
}

class NoDisplay : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) unsetenv(name);
  }
  void TearDown() override { unsetenv("SDL_VIDEODRIVER"); }
  test_support::TempFolder folder{"nodisplay"};
};

TEST_F(NoDisplay, TheBotPlaysHeadlessAndLeavesAScreenshotAndATrace) {
  const fs::path data = folder.Path("data");
  test_support::ProgramResult run =
      test_support::RunProgram(MILLINER_PROGRAM, {"--data-dir", data.string(), "--frames", "90"}, kLimit);
  ASSERT_TRUE(run.exited && run.exitCode == 0) << run.Describe();

  const fs::path where = data / "HeadlessRun";
  std::vector<std::string> lines = FallbackLines(run.err);
  ASSERT_EQ(lines.size(), 1u) << run.err;
  EXPECT_NE(lines[0].find("no display"), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find("3 customer(s)"), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find(where.string()), std::string::npos) << "names the folder: " << lines[0];

  EXPECT_EQ(PngSize(folder.Read("data/HeadlessRun/screenshot.png")), std::make_pair(540u, 960u))
      << "the last frame, on the default screen";
  std::vector<json> trace = test_support::ReadTrace(where / "trace.jsonl");
  ASSERT_FALSE(trace.empty());
  EXPECT_TRUE(HasLogLine(trace, "autoplay: playing 3 customer(s)"));
  EXPECT_EQ(trace.back()["frame"], 89);
}

// SDL's dummy driver has no GL: the window cannot open. What the command line asked for
// stays: its bot, frame time and trace, and no drawing, so nothing goes to HeadlessRun.
TEST_F(NoDisplay, AWindowThatCannotOpenKeepsTheOptionsGiven) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  const fs::path data = folder.Path("data");
  const fs::path trace = folder.Path("own.jsonl");
  test_support::ProgramResult run =
      test_support::RunProgram(MILLINER_PROGRAM,
                               {"--data-dir", data.string(), "--no-gpu", "--autoplay", "1", "--fixed-dt",
                                "0.05", "--frames", "40", "--trace", trace.string()},
                               kLimit);
  // Asked for a customer and stopped long before: the run says so with exit code 3.
  ASSERT_TRUE(run.exited && run.exitCode == 3) << run.Describe();

  std::vector<std::string> lines = FallbackLines(run.err);
  ASSERT_EQ(lines.size(), 1u) << run.err;
  EXPECT_NE(lines[0].find("cannot open"), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find("1 customer(s)"), std::string::npos) << lines[0];
  EXPECT_FALSE(fs::exists(data / "HeadlessRun"));

  std::vector<json> written = test_support::ReadTrace(trace);
  ASSERT_FALSE(written.empty());
  EXPECT_TRUE(HasLogLine(written, "autoplay: playing 1 customer(s)"));
  EXPECT_NEAR(written.back()["time"].get<double>(), 40 * 0.05, 1e-3);
}

}  // namespace
