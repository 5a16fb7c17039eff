// --frame-stats: the CSV of every frame a run draws, on the GL device (GPU times from its
// timer queries) and on the null device (no GPU column), and a file that cannot be written.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/ProgramRun.h"
#include "tests/support/TempFolder.h"

namespace {

constexpr std::chrono::minutes RUN_LIMIT{5};

std::vector<std::string> Lines(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields;
  std::stringstream in(line);
  for (std::string field; std::getline(in, field, ',');) fields.push_back(field);
  if (!line.empty() && line.back() == ',') fields.emplace_back();
  return fields;
}

struct Case {
  const char* name;
  bool gpu;
};

// Each frame is one row in order; wall time covers CPU time, memory is there, and the GPU
// column holds the GL device's times (but for the last frame's, which ends the run before
// its time is known) or stays empty on the null device, as the first line says.
TEST(FrameStats, OneRowPerFrameWithTimesAndMemory) {
  for (const Case& c : {Case{"gl", true}, Case{"null", false}}) {
    SCOPED_TRACE(c.name);
    test_support::TempFolder folder(std::string("frame-stats-") + c.name);
    const auto csv = folder.Path("frames.csv");
    std::vector<std::string> args{"--headless",
                                  "--frames",
                                  "40",
                                  "--fixed-dt",
                                  "0.0166667",
                                  "--data-dir",
                                  folder.Path("data").string(),
                                  "--frame-stats",
                                  csv.string()};
    if (!c.gpu) args.push_back("--no-gpu");
    auto run = test_support::RunProgram(MILLINER_PROGRAM, args, RUN_LIMIT);
    ASSERT_EQ(run.exitCode, 0) << run.Describe();
    std::vector<std::string> lines = Lines(csv);
    ASSERT_EQ(lines.size(), 2u + 40u) << "a comment, the header and a row per frame";
    EXPECT_EQ(lines[0].rfind("# milliner frame stats, ", 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find(c.gpu ? "gpu_ms from GL timer queries" : "gpu_ms empty"), std::string::npos)
        << lines[0];
    EXPECT_EQ(lines[1], "frame,frame_ms,cpu_ms,gpu_ms,rss_mib,gpu_texture_mib,gpu_buffer_mib");
    for (std::size_t i = 2; i < lines.size(); ++i) {
      SCOPED_TRACE(lines[i]);
      std::vector<std::string> f = Fields(lines[i]);
      ASSERT_EQ(f.size(), 7u);
      EXPECT_EQ(std::stoll(f[0]), static_cast<long long>(i - 2));
      const double frameMs = std::stod(f[1]), cpuMs = std::stod(f[2]);
      EXPECT_GT(frameMs, 0.0);
      EXPECT_LE(cpuMs, frameMs);
      // The first frame, which makes the screen, may have no GPU time; the last has none.
      const bool isFirst = i == 2, isLast = i + 1 == lines.size();
      if (!c.gpu || isLast) {
        EXPECT_TRUE(f[3].empty());
      } else if (!isFirst) {
        ASSERT_FALSE(f[3].empty());
        EXPECT_GE(std::stod(f[3]), 0.0);
      }
      EXPECT_GT(std::stod(f[4]), 10.0) << "resident memory in MiB";
      if (c.gpu) {
        EXPECT_GT(std::stod(f[5]), 1.0) << "at least the 540x960 screen's colour and depth";
      } else {
        EXPECT_EQ(std::stod(f[5]), 0.0);
      }
    }
  }
}

TEST(FrameStats, AFileThatCannotBeWrittenFailsTheStart) {
  test_support::TempFolder folder("frame-stats-bad");
  const auto csv = folder.Path("no-such-folder/frames.csv");
  auto run = test_support::RunProgram(MILLINER_PROGRAM,
                                      {"--headless", "--no-gpu", "--frames", "5", "--data-dir",
                                       folder.Path("data").string(), "--frame-stats", csv.string()},
                                      RUN_LIMIT);
  EXPECT_EQ(run.exitCode, 1) << run.Describe();
  EXPECT_NE(run.err.find("--frame-stats: cannot write " + csv.string()), std::string::npos) << run.err;
}

}  // namespace
