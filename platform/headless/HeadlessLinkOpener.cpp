/*
 * Reports the link to trace and log, then returns true, so the caller sees it as opened.
 */
#include "platform/headless/HeadlessLinkOpener.h"

#include "engine/core/Log.h"
#include "engine/core/Trace.h"

namespace platform {

bool HeadlessLinkOpener::OpenChecked(const std::string& url) {
  engine::Trace::Write("link", {{"url", url}});
  engine::Log::Info("open link: " + url + " (headless: no browser opened)");
  return true;
}

}  // namespace platform
