// The browser's services behind the engine's platform seams: links through window.open (the
// engine has already refused anything but http and https), haptics through navigator.vibrate
// where the browser has it, the connection from navigator.onLine, and the data folder's flush
// to IndexedDB.
#pragma once

#include "engine/platform/Haptics.h"
#include "engine/platform/LinkOpener.h"

namespace platform {

class WebLinkOpener : public engine::LinkOpener {
 private:
  bool OpenChecked(const std::string& url) override;
};

class WebHaptics : public engine::Haptics {
 private:
  void PlayPulse(engine::HapticType type, const engine::HapticPulse& pulse) override;
};

// Writes the data folder's changed files to IndexedDB (asynchronous; the browser finishes it
// even when the tab is hidden right after). Files written since the last call are what it
// carries; a call while one is under way queues one more.
void FlushDataFolder();

// Whether the browser has a connection: navigator.onLine as its online and offline events last
// set it (a browser without it counts as online).
bool IsOnline();

}  // namespace platform
