// The parameters attached to every analytics event: its time, the session's number and the
// seconds in the session, read from the saved AnalyticsData and the game's UTC clock.
#pragma once

#include <string>

#include "engine/core/UtcClock.h"
#include "engine/di/Deps.h"
#include "integration/analytics/AnalyticsParameters.h"
#include "persistence/DataContainer.h"

namespace Integration::Scripts::Analytics {

class CommonParametersProvider {
 public:
  using Deps = engine::di::Deps<VarnelCommon::SaveSystem::DataContainer, engine::UtcClock>;
  CommonParametersProvider(VarnelCommon::SaveSystem::DataContainer& dataContainer, engine::UtcClock& clock);

  // A new map: "event_timestamp" (64-bit ms; for "session_end" the previous session's end),
  // "session_id" (32-bit) and "secs_in_game" (32-bit), in this order.
  ParameterMap GetCommonParameters(const std::string& eventName) const;

 private:
  VarnelCommon::SaveSystem::DataContainer& dataContainer_;
  engine::UtcClock& clock_;
};

}  // namespace Integration::Scripts::Analytics
