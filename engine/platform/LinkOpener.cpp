/*
 * Checks a link's text before passing it on: Open runs CheckLink, and a non-empty reason is logged
 * and ends the call with false, so OpenChecked sees only accepted links. CheckLink goes from the
 * bytes to the scheme to the authority, whose host and port CheckHostAndPort judges; an empty
 * string means accepted in both. Printable makes link text fit for the messages.
 */
#include "engine/platform/LinkOpener.h"

#include <cctype>
#include <cstdio>

#include "engine/core/Log.h"

namespace engine {

namespace {

bool IsSchemeChar(char c) {
  // The cast matters: a negative char passed to isalnum is undefined behaviour.
  return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '+' || c == '-' || c == '.';
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

// Why the authority's "host[:port]" part is unusable; empty when it is fine.
std::string CheckHostAndPort(std::string_view hostPort) {
  std::string_view host = hostPort;
  std::string_view port;
  bool hasPort = false;
  if (!hostPort.empty() && hostPort.front() == '[') {  // an IPv6 literal
    const std::size_t close = hostPort.find(']');
    if (close == std::string_view::npos) return "the host's '[' is not closed";
    host = hostPort.substr(1, close - 1);
    std::string_view rest = hostPort.substr(close + 1);
    if (!rest.empty()) {
      if (rest.front() != ':') return "unexpected text after the host's ']'";
      hasPort = true;
      port = rest.substr(1);
    }
  } else if (const std::size_t colon = hostPort.find(':'); colon != std::string_view::npos) {
    // Splits at the first colon, so an IPv6 address without brackets fails: "::1" leaves an empty
    // host.
    host = hostPort.substr(0, colon);
    port = hostPort.substr(colon + 1);
    hasPort = true;
  }
  if (host.empty()) return "the host is empty";
  if (hasPort) {
    // Limiting the port to five digits first means stol can neither throw nor overflow; 99999
    // passes here and fails the range test.
    if (port.empty() || port.size() > 5 || port.find_first_not_of("0123456789") != std::string_view::npos)
      return "the port is not a number from 1 to 65535";
    const long value = std::stol(std::string(port));
    if (value < 1 || value > 65535) return "the port is not a number from 1 to 65535";
  }
  return {};
}

}  // namespace

std::string LinkOpener::CheckLink(std::string_view url) {
  if (url.empty()) return "the link is empty";
  for (char c : url) {
    const auto byte = static_cast<unsigned char>(c);
    // Bytes from 0x80 up pass this loop, so UTF-8 text is not refused here.
    if (byte < 0x20 || byte == 0x7f) return "the link holds a control character";
    if (byte == ' ') return "the link holds a space";
  }
  std::size_t schemeEnd = 0;
  while (schemeEnd < url.size() && IsSchemeChar(url[schemeEnd])) ++schemeEnd;
  // The size test must precede url[schemeEnd], as a link made only of scheme characters runs to
  // the end.
  if (schemeEnd == 0 || schemeEnd == url.size() || url[schemeEnd] != ':' ||
      std::isalpha(static_cast<unsigned char>(url[0])) == 0)
    return "the link has no scheme";
  const std::string_view scheme = url.substr(0, schemeEnd);
  if (!EqualsIgnoringCase(scheme, "http") && !EqualsIgnoringCase(scheme, "https"))
    return "only http and https links are opened, not '" + Printable(scheme) + "'";
  const std::string_view rest = url.substr(schemeEnd + 1);
  if (rest.substr(0, 2) != "//") return "an http link needs '//' and a host after the scheme";
  const std::string_view afterSlashes = rest.substr(2);
  // Without a delimiter the search gives npos and substr keeps everything; "host:80/a?b" gives
  // "host:80".
  std::string_view authority = afterSlashes.substr(0, afterSlashes.find_first_of("/?#"));
  // User info ends at the last '@': "a@b@host:80" is checked as "host:80".
  if (const std::size_t at = authority.rfind('@'); at != std::string_view::npos)
    authority = authority.substr(at + 1);
  return CheckHostAndPort(authority);
}

std::string LinkOpener::Printable(std::string_view url) {
  // Counts input bytes, not output: with each escape taking four characters, the result can reach
  // 803 with the dots.
  constexpr std::size_t LIMIT = 200;  // characters of the link shown
  std::string out;
  for (std::size_t i = 0; i < url.size() && i < LIMIT; ++i) {
    const auto byte = static_cast<unsigned char>(url[i]);
    if (byte < 0x20 || byte == 0x7f) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
      out += escaped;
    } else {
      out += url[i];
    }
  }
  if (url.size() > LIMIT) out += "...";
  return out;
}

bool LinkOpener::Open(const std::string& url) {
  if (const std::string why = CheckLink(url); !why.empty()) {
    Log::Error("open link: refused '" + Printable(url) + "': " + why);
    return false;
  }
  return OpenChecked(url);
}

}  // namespace engine
