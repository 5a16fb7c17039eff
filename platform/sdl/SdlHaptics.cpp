/*
 * Plays haptic pulses as rumble on a controller or joystick, looking for the device when a pulse
 * arrives. PlayPulse calls OpenDevice, which keeps the current device while it is attached and
 * otherwise closes it and scans again. At most one of the two handles is set, and that decides
 * which SDL rumble call is used.
 */
#include "platform/sdl/SdlHaptics.h"

#include <SDL2/SDL.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Trace.h"

namespace platform {

namespace {

Uint16 MotorStrength(float fraction) {
  return static_cast<Uint16>(std::clamp(fraction, 0.0f, 1.0f) * 65535.0f);
}

}  // namespace

SdlHaptics::SdlHaptics() {
  isSubsystemStarted_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  if (!isSubsystemStarted_)
    engine::Log::Info(std::string("haptics: no game controllers (") + SDL_GetError() +
                      "), haptics are traced only");
}

SdlHaptics::~SdlHaptics() {
  // The device must be closed before the subsystem it belongs to is stopped.
  CloseDevice();
  if (isSubsystemStarted_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlHaptics::CloseDevice() {
  if (controller_ != nullptr) SDL_GameControllerClose(static_cast<SDL_GameController*>(controller_));
  if (joystick_ != nullptr) SDL_JoystickClose(static_cast<SDL_Joystick*>(joystick_));
  // Cleared so that a second call closes nothing twice.
  controller_ = nullptr;
  joystick_ = nullptr;
}

bool SdlHaptics::OpenDevice() {
  if (controller_ != nullptr && SDL_GameControllerGetAttached(static_cast<SDL_GameController*>(controller_)))
    return true;
  if (joystick_ != nullptr && SDL_JoystickGetAttached(static_cast<SDL_Joystick*>(joystick_))) return true;
  CloseDevice();
  // Without the subsystem there is nothing to scan; pulses are still traced.
  if (!isSubsystemStarted_) return false;
  const int count = SDL_NumJoysticks();
  for (int i = 0; i < count; ++i) {
    // SDL has a mapping for this device, so it is opened as a controller; others go through the
    // plain joystick calls.
    if (SDL_IsGameController(i)) {
      SDL_GameController* controller = SDL_GameControllerOpen(i);
      if (controller == nullptr) continue;
      if (SDL_GameControllerHasRumble(controller)) {
        controller_ = controller;
        engine::Log::Info(std::string("haptics: rumble on ") + SDL_GameControllerName(controller));
        return true;
      }
      // A device without rumble is closed again and the scan goes on.
      SDL_GameControllerClose(controller);
    } else if (SDL_Joystick* joystick = SDL_JoystickOpen(i)) {
      if (SDL_JoystickHasRumble(joystick)) {
        joystick_ = joystick;
        const char* name = SDL_JoystickName(joystick);
        engine::Log::Info(std::string("haptics: rumble on ") + (name != nullptr ? name : "a joystick"));
        return true;
      }
      SDL_JoystickClose(joystick);
    }
  }
  return false;
}

void SdlHaptics::PlayPulse(engine::HapticType type, const engine::HapticPulse& pulse) {
  const bool hasDevice = OpenDevice();
  // Traced before the device check, so pulses are recorded with no device too.
  engine::Trace::Write(
      "haptic",
      {{"type", engine::HapticTypeName(type)}, {"milliseconds", pulse.milliseconds}, {"device", hasDevice}});
  if (!hasDevice) return;
  const Uint16 low = MotorStrength(pulse.lowFrequency);
  const Uint16 high = MotorStrength(pulse.highFrequency);
  const int result =
      controller_ != nullptr
          ? SDL_GameControllerRumble(static_cast<SDL_GameController*>(controller_), low, high,
                                     pulse.milliseconds)
          : SDL_JoystickRumble(static_cast<SDL_Joystick*>(joystick_), low, high, pulse.milliseconds);
  if (result != 0) engine::Log::Info(std::string("haptics: the rumble failed: ") + SDL_GetError());
}

}  // namespace platform
