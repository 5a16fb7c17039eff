#include "app/base/MonoEventsBroadcaster.h"

#include "engine/core/Engine.h"

namespace Core {

MonoEventsBroadcaster::MonoEventsBroadcaster() {
  // One empty handler each, so raising them never meets an empty list.
  ApplicationFocus.Add([](bool) {});
  ApplicationPause.Add([](bool) {});
}

void MonoEventsBroadcaster::Awake() {
  engine().DontDestroyOnLoad(gameObject());
}

}  // namespace Core
