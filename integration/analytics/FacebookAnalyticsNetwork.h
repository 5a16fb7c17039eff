// The social SDK's app-events network: activates the app and sends events once the SDK is
// initialised, holding them back and starting the SDK's initialisation until then; every
// resume of the application activates again or retries the initialisation. Depends on the
// SDK's interface (ISocialSdk) and the engine-event broadcaster.
#pragma once

#include <memory>
#include <string>

#include "app/base/MonoEventsBroadcaster.h"
#include "engine/di/Deps.h"
#include "integration/analytics/EventBuffer.h"
#include "integration/analytics/EventFlusher.h"
#include "integration/analytics/IAnalyticsNetwork.h"
#include "integration/services/ISocialSdk.h"

namespace Integration::Scripts::Analytics {

class FacebookAnalyticsNetwork : public IAnalyticsNetwork {
 public:
  using Deps = engine::di::Deps<EventBuffer, EventFlusher, Core::MonoEventsBroadcaster,
                                Integration::Services::ISocialSdk>;
  FacebookAnalyticsNetwork(EventBuffer& buffer, EventFlusher& eventFlusher,
                           Core::MonoEventsBroadcaster& monoEventsBroadcaster,
                           Integration::Services::ISocialSdk& sdk);

  // Activates (or starts the SDK), then follows the application's pause state.
  void Init() override;
  void Track(const std::string& eventName, EventParameters parameters) override;
  // An app activation when the SDK is initialised, otherwise its initialisation.
  void ActivateFb();
  // On a resume (false), ActivateFb; a pause does nothing.
  void OnApplicationPause(bool isPaused);
  // Replays and empties the buffer if the SDK is initialised.
  void FlushEvents();

 private:
  void OnInitComplete();

  EventBuffer& buffer_;
  EventFlusher& eventFlusher_;
  Core::MonoEventsBroadcaster& monoEventsBroadcaster_;
  Integration::Services::ISocialSdk& sdk_;
  // Callbacks given to the SDK and the broadcaster are skipped once this network is gone.
  std::shared_ptr<char> alive_ = std::make_shared<char>();
};

}  // namespace Integration::Scripts::Analytics
