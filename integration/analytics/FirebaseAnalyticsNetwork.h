// The analytics-SDK network: converts each event's parameters to the SDK's typed parameters
// (text; integers as 64-bit; floats as double; other kinds dropped), holds events back until
// the SDK is ready and then replays them in order. A failure inside Track is logged and loses
// that event for this network only.
#pragma once

#include <string>

#include "engine/di/Deps.h"
#include "integration/analytics/EventBuffer.h"
#include "integration/analytics/EventFlusher.h"
#include "integration/analytics/FirebaseService.h"
#include "integration/analytics/IAnalyticsNetwork.h"

namespace Integration::Scripts::Analytics {

class FirebaseAnalyticsNetwork : public IAnalyticsNetwork {
 public:
  using Deps = engine::di::Deps<EventBuffer, FirebaseService, EventFlusher>;
  FirebaseAnalyticsNetwork(EventBuffer& buffer, FirebaseService& service, EventFlusher& eventFlusher);

  // Replays the held events once the SDK is ready, then starts the SDK.
  void Init() override;
  void Track(const std::string& eventName, EventParameters parameters) override;
  // Replays and empties the buffer if the SDK is ready.
  void FlushFirebaseEvents();

 private:
  EventBuffer& buffer_;
  FirebaseService& service_;
  EventFlusher& eventFlusher_;
};

}  // namespace Integration::Scripts::Analytics
