// Whole-game bot runs whose ad network's tuning file holds values no real network could have
// (an endless ad, a negative or huge auto-close, a file nested beyond reason): each run says
// so in one error line naming the file, plays its customer on the defaults and exits 0.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/ErrorLines.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TraceReader.h"

namespace {

using nlohmann::json;
using namespace std::chrono_literals;

// A run that has not ended by then is taken as hung: it is killed and its test fails.
constexpr std::chrono::minutes RUN_LIMIT{5};

// The interstitial is loaded at once, so the bot's Play meets it on screen.
const std::string READY = R"("interstitialLoadSeconds": 0, )";

TEST(HostileAds, ABotRunOverAHostileTuningFilePlaysItsCustomerOnTheDefaults) {
  struct Case {
    const char* name;
    std::string file;
    const char* named;  // what the error line names besides the file
    bool isAdShown;     // the interstitial was shown and closed on the defaults
  };
  const Case cases[] = {
      {"infinite length", "{" + READY + R"("interstitialSeconds": 1e300})", "interstitialSeconds", true},
      {"endless length", "{" + READY + R"("interstitialSeconds": 1e30})", "interstitialSeconds", true},
      {"negative auto-close", "{" + READY + R"("autoCloseSeconds": -5})", "autoCloseSeconds", true},
      {"huge auto-close", "{" + READY + R"("autoCloseSeconds": 1e9})", "autoCloseSeconds", true},
      {"deeply nested", std::string(100000, '['), "65536", false},
  };
  test_support::TempFolder ws("hostile-ads");
  std::vector<std::unique_ptr<test_support::ProgramRun>> runs;
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    std::string data = "data" + std::to_string(i);
    ws.Write(data + "/AdNetwork.json", cases[i].file);
    runs.push_back(std::make_unique<test_support::ProgramRun>(
        MILLINER_PROGRAM, std::vector<std::string>{"--headless", "--no-gpu", "--autoplay", "1", "--fixed-dt",
                                                   "0.0166667", "--data-dir", ws.Path(data).string(),
                                                   "--trace", ws.Path(data + ".jsonl").string()}));
  }
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.name);
    test_support::ProgramResult run = runs[i]->Wait(RUN_LIMIT);
    ASSERT_TRUE(run.exited && run.exitCode == 0) << run.Describe();
    EXPECT_TRUE(test_support::Contains(run.out + run.err, "autoplay: customer 1:")) << run.Describe();
    std::vector<json> trace = test_support::ReadTrace(ws.Path("data" + std::to_string(i) + ".jsonl"));
    std::vector<std::string> errors = test_support::TraceErrors(trace);
    ASSERT_EQ(errors.size(), 1u) << run.Describe();
    EXPECT_TRUE(test_support::Contains(errors[0], "AdNetwork.json") &&
                test_support::Contains(errors[0], c.named))
        << errors[0];
    bool isShown = false;
    for (const json& line : test_support::LinesOfKind(trace, "ad"))
      isShown = isShown ||
                (line.value("event", "") == "interstitial_result" && line.value("outcome", "") == "shown");
    EXPECT_EQ(isShown, c.isAdShown);
  }
}

}  // namespace
