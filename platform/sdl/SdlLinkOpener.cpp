/*
 * Passes a link to SDL and logs the outcome; true means SDL accepted the request, not that the
 * page was shown.
 */
#include "platform/sdl/SdlLinkOpener.h"

#include <SDL2/SDL.h>

#include "engine/core/Log.h"

namespace platform {

bool SdlLinkOpener::OpenChecked(const std::string& url) {
  if (SDL_OpenURL(url.c_str()) != 0) {
    engine::Log::Error("open link: '" + Printable(url) + "' could not be opened: " + SDL_GetError());
    return false;
  }
  engine::Log::Info("open link: " + Printable(url) + " handed to the system's browser");
  return true;
}

}  // namespace platform
