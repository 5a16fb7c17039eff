// Opening links: only http and https links with a host reach the platform's hook; anything
// else is one error line and false, whatever the backend.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/LinkOpener.h"
#include "tests/support/ErrorLines.h"

namespace engine {
namespace {

// Overrides the hook that Open calls after its own checks: opened shows which links got that far,
// and answer is what the platform is made to report.
class RecordingOpener : public LinkOpener {
 public:
  std::vector<std::string> opened;
  bool answer = true;

 private:
  bool OpenChecked(const std::string& url) override {
    opened.push_back(url);
    return answer;
  }
};

struct LinkCase {
  const char* url;
  bool isOpened;
  // Left empty for links that open, since the branch for those doesn't read it.
  const char* why;  // a part of the refusal's reason
};

// The rows pair limits with their neighbours: port 65535 opens while 0 and 65536 are refused, and
// a bracketed IPv6 host opens only when its bracket is closed and followed by a port, a path or
// nothing. The escape in the last row ends at 7f because m is not a hex digit.
const LinkCase LINK_CASES[] = {
    {"https://play.example.com/store/apps/details?id=com.example.hats", true, ""},
    {"http://example.com", true, ""},
    {"HTTPS://Example.COM/Path#top", true, ""},
    {"https://user:pw@example.com:8443/a", true, ""},
    {"https://[2001:db8::1]:443/", true, ""},
    {"https://example.com:65535", true, ""},
    {"", false, "empty"},
    {"example.com/page", false, "no scheme"},
    {"://example.com", false, "no scheme"},
    {"1http://example.com", false, "no scheme"},
    {"file:///etc/passwd", false, "only http and https"},
    {"javascript:alert(1)", false, "only http and https"},
    {"market://details?id=com.example", false, "only http and https"},
    {"httpx://example.com", false, "only http and https"},
    {"https:example.com", false, "'//'"},
    {"https:/example.com", false, "'//'"},
    {"https://", false, "host is empty"},
    {"https:///path", false, "host is empty"},
    {"https://user@/path", false, "host is empty"},
    {"https://:443/", false, "host is empty"},
    {"https://[::1", false, "not closed"},
    {"https://[::1]x/", false, "after the host"},
    {"https://example.com:/", false, "port"},
    {"https://example.com:0/", false, "port"},
    {"https://example.com:65536/", false, "port"},
    {"https://example.com:8a/", false, "port"},
    {"https://example.com/a b", false, "space"},
    {" https://example.com", false, "space"},
    {"https://example.com/\n--x", false, "control character"},
    {"https://example.com/\t", false, "control character"},
    {"https://exa\x7fmple.com", false, "control character"},
};

TEST(LinkOpener, OpensOnlyHttpLinksWithAHost) {
  for (const LinkCase& c : LINK_CASES) {
    // Some urls hold a newline, a tab or a DEL byte, so the trace shows their printable form
    // instead of the raw text.
    SCOPED_TRACE(LinkOpener::Printable(c.url));
    RecordingOpener opener;
    LogCapture log;
    // The refusals are expected, so they are kept off the test's stderr; the capture still
    // receives them.
    Log::SetEchoToStderr(false);
    const bool opened = opener.Open(c.url);
    // The switch is static and outlasts this test, so it goes back on before the checks.
    Log::SetEchoToStderr(true);
    EXPECT_EQ(opened, c.isOpened);
    if (c.isOpened) {
      EXPECT_EQ(opener.opened, std::vector<std::string>{c.url});
      EXPECT_TRUE(test_support::ErrorsWith(log).empty());
    } else {
      EXPECT_TRUE(opener.opened.empty());
      EXPECT_EQ(test_support::ErrorsWith(log, "open link: refused").size(), 1u);
      // The reason must stand in exactly one error line; on a mismatch the message shows what
      // CheckLink says of the url.
      EXPECT_EQ(test_support::ErrorsWith(log, c.why).size(), 1u) << LinkOpener::CheckLink(c.url);
    }
  }
}

TEST(LinkOpener, AnUnopenedLinkIsFalse) {
  RecordingOpener opener;
  opener.answer = false;
  // The link passes the checks and reaches the hook once, so the false here can only be the hook's
  // own answer passed on.
  EXPECT_FALSE(opener.Open("https://example.com"));
  EXPECT_EQ(opener.opened.size(), 1u);
}

TEST(LinkOpener, RefusalLinesShowControlCharactersEscapedAndLongLinksCut) {
  RecordingOpener opener;
  LogCapture log;
  Log::SetEchoToStderr(false);
  opener.Open("https://example.com/\r\nSet-Cookie: x");
  opener.Open("ftp://" + std::string(5000, 'a'));
  // Restored ahead of the ASSERT below, which returns from the test when it fails and would
  // otherwise leave the echo off for later tests.
  Log::SetEchoToStderr(true);
  const auto errors = test_support::ErrorsWith(log, "open link");
  ASSERT_EQ(errors.size(), 2u);
  // The doubled backslashes look for the visible text \x0d\x0a, not for the two raw bytes.
  EXPECT_NE(errors[0].find("\\x0d\\x0a"), std::string::npos) << errors[0];
  EXPECT_EQ(errors[0].find('\n'), std::string::npos);
  // The refused link is 5006 characters long, so a line under 400 proves that it was cut.
  EXPECT_LT(errors[1].size(), 400u);
}

}  // namespace
}  // namespace engine
