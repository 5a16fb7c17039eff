// The headless link opener reports an accepted link as a trace line and an info line, and
// writes nothing for a refused one.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "platform/headless/HeadlessLinkOpener.h"
#include "tests/support/ErrorLines.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TraceReader.h"

namespace platform {
namespace {

TEST(HeadlessLinkOpener, TracesAcceptedLinksOnly) {
  test_support::TempFolder folder("link");
  const auto tracePath = folder.Path("trace.jsonl");
  std::string error;
  ASSERT_TRUE(engine::Trace::Open(tracePath.string(), &error)) << error;
  engine::LogCapture log;
  HeadlessLinkOpener opener;
  EXPECT_TRUE(opener.Open("https://example.com/app?id=1"));
  EXPECT_FALSE(opener.Open("file:///etc/passwd"));
  engine::Trace::Close();

  const auto links = test_support::LinesOfKind(test_support::ReadTrace(tracePath), "link");
  ASSERT_EQ(links.size(), 1u);
  EXPECT_EQ(links[0]["url"], "https://example.com/app?id=1");
  bool hasInfo = false;
  for (const auto& line : log.Lines())
    hasInfo |= line.level == engine::LogLevel::Info && test_support::Contains(line.text, "example.com/app");
  EXPECT_TRUE(hasInfo);
  EXPECT_EQ(test_support::ErrorsWith(log, "file:///etc/passwd").size(), 1u);
}

}  // namespace
}  // namespace platform
