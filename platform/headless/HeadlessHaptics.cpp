/*
 * Turns a pulse into one trace entry, with the type written by its name.
 */
#include "platform/headless/HeadlessHaptics.h"

#include "engine/core/Trace.h"

namespace platform {

void HeadlessHaptics::PlayPulse(engine::HapticType type, const engine::HapticPulse& pulse) {
  engine::Trace::Write("haptic",
                       {{"type", engine::HapticTypeName(type)}, {"milliseconds", pulse.milliseconds}});
}

}  // namespace platform
