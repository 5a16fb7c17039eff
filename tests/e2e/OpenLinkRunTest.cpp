// The open-link service end to end: with an update required, a tap on the update window's
// button hands the authored store page to the platform, which a headless run reports as a
// link trace line; the window stays open.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/ErrorLines.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TraceReader.h"

using nlohmann::json;

namespace {

TEST(OpenLinkRun, TheUpdateButtonOpensTheStorePage) {
  test_support::TempFolder folder("open-link");
  folder.Write("remote.json", R"({"minimal_app_version": "99.0"})");
  // Taps low in the middle of the 540x960 screen (y counts from the bottom), on the update
  // button, once the window is up; the second tap shows the window does not close.
  folder.Write("taps.jsonl",
               "{\"frame\":90,\"event\":\"down\",\"x\":270,\"y\":330}\n"
               "{\"frame\":93,\"event\":\"up\",\"x\":270,\"y\":330}\n"
               "{\"frame\":120,\"event\":\"down\",\"x\":270,\"y\":330}\n"
               "{\"frame\":123,\"event\":\"up\",\"x\":270,\"y\":330}\n");
  test_support::ProgramResult run = test_support::RunProgram(
      MILLINER_PROGRAM,
      {"--headless", "--no-gpu", "--fixed-dt", "0.0166667", "--frames", "160", "--remote-settings",
       folder.Path("remote.json").string(), "--input-script", folder.Path("taps.jsonl").string(), "--trace",
       folder.Path("t.jsonl").string(), "--data-dir", folder.Path("data").string()},
      std::chrono::seconds(120));
  ASSERT_TRUE(run.exited && run.exitCode == 0) << run.Describe();
  const std::vector<json> trace = test_support::ReadTrace(folder.Path("t.jsonl"));
  EXPECT_EQ(test_support::TraceErrors(trace), std::vector<std::string>{});
  const std::vector<json> links = test_support::LinesOfKind(trace, "link");
  ASSERT_EQ(links.size(), 2u) << "one page per tap";
  for (const json& link : links)
    EXPECT_EQ(link["url"], "https://play.google.com/store/apps/details?id=org.milliner.game");
  bool isHidden = false;
  for (const json& j : test_support::LinesOfKind(trace, "window"))
    if (j["name"] == "AppUpdateWindowController" && j["event"] == "hide") isHidden = true;
  EXPECT_FALSE(isHidden) << "the update window has no way to close";
}

}  // namespace
