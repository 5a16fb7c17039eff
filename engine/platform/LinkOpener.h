// Opening a web link outside the game (the store page, the privacy policy): the platform
// hands an http or https link to the system's browser. Every backend refuses anything else the
// same way, before its own hook runs, so a link never reaches a shell or another kind of
// handler. Depends on the engine's log only.
#pragma once

#include <string>
#include <string_view>

namespace engine {

class LinkOpener {
 public:
  virtual ~LinkOpener() = default;

  // Hands `url` to the platform when it is an http or https link; false with one error line
  // when it is refused or the platform could not open it.
  bool Open(const std::string& url);

  // Why `url` is not an openable link: a scheme other than http or https (in any letter case),
  // no "//" authority or an empty host, a bad port, a space or a control character anywhere.
  // Empty when the link may be opened.
  static std::string CheckLink(std::string_view url);
  // `url` as it may appear in a log line: control characters escaped, cut at 200 characters.
  static std::string Printable(std::string_view url);

 private:
  // Opens a link CheckLink accepted; false with an error line when the platform cannot.
  virtual bool OpenChecked(const std::string& url) = 0;
};

}  // namespace engine
