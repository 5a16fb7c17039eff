// The update prompt at start, as a player meets it: with the remote "minimal_app_version"
// above the application's version the app-update window opens over the main screen; at or
// below it, or malformed (one error line), only the main screen opens.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>
#include <vector>

#include "integration/BuildSettings.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TraceReader.h"

namespace {

// The window lines of a short headless run over `minimalVersion`, as "event name".
std::vector<std::string> WindowLines(const std::string& minimalVersion, int* errorLines) {
  test_support::TempFolder folder("appupdate");
  const std::string remote = (folder.root() / "remote.json").string();
  std::ofstream(remote) << R"({"minimal_app_version": ")" << minimalVersion << R"("})";
  const std::string trace = (folder.root() / "trace.jsonl").string();
  test_support::ProgramResult result = test_support::RunProgram(
      MILLINER_PROGRAM,
      {"--headless", "--no-gpu", "--fixed-dt", "0.0166667", "--frames", "240", "--remote-settings", remote,
       "--data-dir", (folder.root() / "data").string(), "--trace", trace},
      std::chrono::seconds(120));
  EXPECT_TRUE(result.exited && result.exitCode == 0) << result.Describe();
  std::vector<std::string> lines;
  std::vector<nlohmann::json> all = test_support::ReadTrace(trace);
  for (const nlohmann::json& line : test_support::LinesOfKind(all, "window"))
    lines.push_back(line["event"].get<std::string>() + " " + line["name"].get<std::string>());
  *errorLines = 0;
  for (const nlohmann::json& line : test_support::LinesOfKind(all, "log"))
    if (line["level"] == "error" &&
        line["text"].get<std::string>().find("minimal_app_version") != std::string::npos)
      ++*errorLines;
  return lines;
}

TEST(AppUpdateRun, TheUpdateWindowOpensOverTheMainScreenOnlyBelowTheMinimalVersion) {
  ASSERT_EQ(std::string(Integration::BuildSettings::APP_VERSION), "1.0.0")
      << "the cases below are written for the default build setting";
  const std::vector<std::string> mainOnly{"show MainScreenWindowController"};
  const std::vector<std::string> withUpdate{"show MainScreenWindowController",
                                            "show_modal AppUpdateWindowController"};
  struct Case {
    const char* minimal;
    const std::vector<std::string>* expected;
    int errors;
  };
  const Case cases[] = {{"1.0.1", &withUpdate, 0},
                        {"1.0", &mainOnly, 0},
                        {"1.0.0", &mainOnly, 0},
                        {"0.9.12", &mainOnly, 0},
                        {"one.two", &mainOnly, 1}};
  for (const Case& c : cases) {
    int errors = -1;
    EXPECT_EQ(WindowLines(c.minimal, &errors), *c.expected) << c.minimal;
    EXPECT_EQ(errors, c.errors) << c.minimal;
  }
}

}  // namespace
