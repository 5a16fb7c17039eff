/*
 * Builds the timestamp, session number and seconds in game that accompany each event, reading the
 * saved session record and the clock anew on every call.
 */
#include "integration/analytics/CommonParametersProvider.h"

#include <cstdint>

#include "integration/analytics/AnalyticsData.h"
#include "integration/analytics/AnalyticsNames.h"
#include "integration/analytics/DateTimeExtensions.h"

namespace Integration::Scripts::Analytics {

CommonParametersProvider::CommonParametersProvider(VarnelCommon::SaveSystem::DataContainer& dataContainer,
                                                   engine::UtcClock& clock)
    : dataContainer_(dataContainer), clock_(clock) {}

ParameterMap CommonParametersProvider::GetCommonParameters(const std::string& eventName) const {
  const AnalyticsData& data = dataContainer_.GetData<AnalyticsData>();
  // session_end is sent when the next session begins, so it carries the old session's end.
  const std::int64_t timestamp = eventName == Events::SessionEnd
                                     ? data.EndSessionTime()
                                     : DateTimeExtensions::NowUnixWithMillis(clock_.Now());
  ParameterMap parameters;
  parameters.Set(Parameters::EventTimestamp, timestamp);
  parameters.Set(Parameters::SessionId, data.SessionId());
  // Counted from the recorded session start: a start at 1000 and a clock at 1120 give 120.
  // AnalyticsData::SessionStart runs its end callback before renumbering, so parameters built
  // inside that callback still describe the old session.
  parameters.Set(Parameters::SecInGame, data.SecsInGame());
  return parameters;
}

}  // namespace Integration::Scripts::Analytics
