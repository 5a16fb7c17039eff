#include "integration/analytics/AnalyticsData.h"

#include "app/common/DateTimeExtensions.h"
#include "integration/analytics/DateTimeExtensions.h"
#include "persistence/LibraryNames.h"

namespace Integration::Scripts::Analytics {

void AnalyticsData::Describe(engine::json::Members<AnalyticsData>& members) {
  members.Type("Integration.Scripts.Analytics.AnalyticsData", VarnelCommon::SaveSystem::names::GAME_LIBRARY);
  members.Add("installTime", &AnalyticsData::_installTime);
  members.Add("startSessionTime", &AnalyticsData::_startSessionTime);
  members.Add("sessionId", &AnalyticsData::_sessionId);
  members.Add("endSessionTime", &AnalyticsData::_endSessionTime);
  members.Add("endSessionTimeMillis", &AnalyticsData::_endSessionTimeMillis);
}

std::int32_t AnalyticsData::NowSeconds() const {
  return VarnelCommon::Common::Extensions::DateTimeExtensions::ToUnixTime(clock_.Now());
}

std::int64_t AnalyticsData::NowMillis() const {
  return DateTimeExtensions::NowUnixWithMillis(clock_.Now());
}

void AnalyticsData::InitDefaultData() {
  _installTime = NowMillis();
  _startSessionTime = NowSeconds();
}

bool AnalyticsData::IsNewSession() const {
  // In 64 bits: a saved start far in the past or future must not wrap the difference.
  return static_cast<std::int64_t>(NowSeconds()) - _startSessionTime > INTERVAL_BETWEEN_SESSIONS;
}

void AnalyticsData::SessionStart(const std::function<void()>& trackSessionStart,
                                 const std::function<void()>& trackSessionEnd) {
  if (!IsNewSession()) return;
  // session_end goes out while the record still describes the old session.
  if (_sessionId > 0) trackSessionEnd();
  RecalculateSessionData();
  trackSessionStart();
}

void AnalyticsData::RecalculateSessionData() {
  _sessionId += 1;
  _startSessionTime = NowSeconds();
}

void AnalyticsData::EndSession() {
  _endSessionTime = NowSeconds();
  _endSessionTimeMillis = NowMillis();
}

std::int32_t AnalyticsData::SecsInGame() const {
  return NowSeconds() - _startSessionTime;
}

}  // namespace Integration::Scripts::Analytics
