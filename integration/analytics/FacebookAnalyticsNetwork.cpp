/*
 * Sends each event at once when the SDK is ready and stores it otherwise. No ready flag is kept
 * here: every step asks the SDK itself. When an initialisation started here succeeds, its callback
 * activates the app and then replays the stored events through Track.
 */
#include "integration/analytics/FacebookAnalyticsNetwork.h"

#include <optional>

#include "engine/core/Log.h"
#include "integration/analytics/AnalyticsTrace.h"
#include "integration/services/EventParametersJson.h"

namespace Integration::Scripts::Analytics {

FacebookAnalyticsNetwork::FacebookAnalyticsNetwork(EventBuffer& buffer, EventFlusher& eventFlusher,
                                                   Core::MonoEventsBroadcaster& monoEventsBroadcaster,
                                                   Integration::Services::ISocialSdk& sdk)
    : buffer_(buffer),
      eventFlusher_(eventFlusher),
      monoEventsBroadcaster_(monoEventsBroadcaster),
      sdk_(sdk) {}

void FacebookAnalyticsNetwork::Init() {
  ActivateFb();
  monoEventsBroadcaster_.ApplicationPause.Add(alive_,
                                              [this](bool isPaused) { OnApplicationPause(isPaused); });
}

void FacebookAnalyticsNetwork::ActivateFb() {
  if (sdk_.IsInitialized()) {
    sdk_.ActivateApp();
    return;
  }
  // The callback holds only a weak reference, so it can test whether `this` still exists before it
  // uses it.
  std::weak_ptr<char> alive = alive_;
  sdk_.Init([this, alive] {
    if (!alive.expired()) OnInitComplete();
  });
}

void FacebookAnalyticsNetwork::OnInitComplete() {
  if (sdk_.IsInitialized()) {
    sdk_.ActivateApp();
    FlushEvents();
  } else {
    engine::Log::Error("Failed initialize fb sdk");
  }
}

void FacebookAnalyticsNetwork::OnApplicationPause(bool isPaused) {
  if (!isPaused) ActivateFb();
}

void FacebookAnalyticsNetwork::FlushEvents() {
  // Replay goes through Track, which would store the events again if the SDK were not ready, and
  // the flusher then clears the buffer; without this check they would be lost.
  if (sdk_.IsInitialized()) eventFlusher_.FlushEvents(buffer_, *this);
}

void FacebookAnalyticsNetwork::Track(const std::string& eventName, EventParameters parameters) {
  if (!sdk_.IsInitialized()) {
    buffer_.Add(eventName, std::move(parameters));
    return;
  }
  const ParameterMap empty;
  // Null parameters are traced and sent as an empty map.
  const ParameterMap& sent = parameters ? *parameters : empty;
  TraceAnalyticsEvent("Facebook", eventName, Integration::Services::ParametersToJson(sent));
  sdk_.LogAppEvent(eventName, std::nullopt, sent);
}

}  // namespace Integration::Scripts::Analytics
