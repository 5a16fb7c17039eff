// Opens checked links in the desktop's browser through SDL_OpenURL, which starts the
// system's opener directly (no shell). Needs no window; SDL itself is all it uses.
#pragma once

#include "engine/platform/LinkOpener.h"

namespace platform {

class SdlLinkOpener : public engine::LinkOpener {
 private:
  bool OpenChecked(const std::string& url) override;
};

}  // namespace platform
