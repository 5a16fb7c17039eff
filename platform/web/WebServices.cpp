#include "platform/web/WebServices.h"

#include <emscripten/emscripten.h>

// The page's side of each service, in JavaScript.
// clang-format off
EM_JS(void, JsOpenLink, (const char* url), { window.open(UTF8ToString(url), "_blank", "noopener"); });
EM_JS(void, JsVibrate, (int milliseconds), {
  if (typeof navigator.vibrate === "function") navigator.vibrate(milliseconds);
});
EM_JS(void, JsFlushDataFolder, (), {
  if (typeof Module.millinerFlush === "function") Module.millinerFlush();
});
// The events keep the state in one place; the first call starts listening.
EM_JS(int, JsIsOnline, (), {
  if (Module.millinerOnline === undefined) {
    const follow = () => { Module.millinerOnline = navigator.onLine !== false; };
    window.addEventListener("online", follow);
    window.addEventListener("offline", follow);
    follow();
  }
  return Module.millinerOnline ? 1 : 0;
});
// clang-format on

namespace platform {

bool WebLinkOpener::OpenChecked(const std::string& url) {
  // "noopener": the opened page gets no handle on the game's window (and window.open then
  // answers null whether or not a tab opened, so there is nothing to check).
  JsOpenLink(url.c_str());
  return true;
}

void WebHaptics::PlayPulse(engine::HapticType, const engine::HapticPulse& pulse) {
  JsVibrate(static_cast<int>(pulse.milliseconds));
}

void FlushDataFolder() {
  JsFlushDataFolder();
}

bool IsOnline() {
  return JsIsOnline() != 0;
}

}  // namespace platform
