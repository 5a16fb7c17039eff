#include "app/AppController.h"

namespace Core {

AppController::AppController(MonoEventsBroadcaster& monoEventsBroadcaster,
                             VarnelCommon::SaveSystem::DataContainer& dataContainer,
                             Integration::Scripts::Analytics::GameAnalytics& gameAnalytics)
    : monoEventsBroadcaster_(monoEventsBroadcaster),
      dataContainer_(dataContainer),
      gameAnalytics_(gameAnalytics) {}

void AppController::Initialize() {
  monoEventsBroadcaster_.ApplicationFocus.Add(this, &AppController::OnApplicationFocus);
  gameAnalytics_.Init();
  gameAnalytics_.StartSession();
}

void AppController::Dispose() {
  monoEventsBroadcaster_.ApplicationFocus.Remove(this, &AppController::OnApplicationFocus);
  // Otherwise the next session's "session_end" would carry no end time at all.
  if (hasFocus_) gameAnalytics_.EndSession();
  dataContainer_.Save();
}

void AppController::OnApplicationFocus(bool hasFocus) {
  hasFocus_ = hasFocus;
  if (hasFocus) {
    gameAnalytics_.StartSession();
    return;
  }
  // The session's end time is part of what is saved.
  gameAnalytics_.EndSession();
  dataContainer_.Save();
}

}  // namespace Core
