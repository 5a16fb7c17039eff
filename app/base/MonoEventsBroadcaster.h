// The engine's application focus and pause callbacks as events for plain objects. Lives
// on a template object copied into the project-wide scene and survives scene loads.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace Core {

class MonoEventsBroadcaster : public engine::Component {
 public:
  MonoEventsBroadcaster();

  engine::Event<bool> ApplicationFocus;  // has focus
  engine::Event<bool> ApplicationPause;  // is paused

  void Awake() override;
  void OnApplicationFocus(bool hasFocus) override { ApplicationFocus.Invoke(hasFocus); }
  void OnApplicationPause(bool isPaused) override { ApplicationPause.Invoke(isPaused); }
};

}  // namespace Core
