// Analytics sessions and saving around the application's focus: a session brackets every
// stretch of focus, losing focus ends it and writes every saved record, and the application
// end writes them once more. Project-wide; made at start-up.
#pragma once

#include "app/base/MonoEventsBroadcaster.h"
#include "engine/di/Deps.h"
#include "engine/di/Lifecycle.h"
#include "integration/analytics/GameAnalytics.h"
#include "persistence/DataContainer.h"

namespace Core {

class AppController : public engine::di::IInitializable, public engine::di::IDisposable {
 public:
  using Deps = engine::di::Deps<MonoEventsBroadcaster, VarnelCommon::SaveSystem::DataContainer,
                                Integration::Scripts::Analytics::GameAnalytics>;
  AppController(MonoEventsBroadcaster& monoEventsBroadcaster,
                VarnelCommon::SaveSystem::DataContainer& dataContainer,
                Integration::Scripts::Analytics::GameAnalytics& gameAnalytics);

  // Follows the focus, starts the analytics networks and the first session.
  void Initialize() override;
  // Application end: stops following the focus, ends the session when the application still
  // had focus (a window closed or a run stopped never loses it first) and writes every record.
  void Dispose() override;
  void OnApplicationFocus(bool hasFocus);

 private:
  MonoEventsBroadcaster& monoEventsBroadcaster_;
  VarnelCommon::SaveSystem::DataContainer& dataContainer_;
  Integration::Scripts::Analytics::GameAnalytics& gameAnalytics_;
  bool hasFocus_ = true;  // an application starts with focus
};

}  // namespace Core
