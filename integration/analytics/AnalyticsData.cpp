#include "integration/analytics/AnalyticsData.h"

#include <limits>

#include "app/common/DateTimeExtensions.h"
#include "integration/analytics/DateTimeExtensions.h"
#include "persistence/LibraryNames.h"

namespace Integration::Scripts::Analytics {

void AnalyticsData::Describe(engine::json::Members<AnalyticsData>& members) {
  members.Type("Integration.Scripts.Analytics.AnalyticsData", VarnelCommon::SaveSystem::names::GAME_LIBRARY);
  // Times since the epoch and the session count are never negative, which keeps the
  // differences taken from them inside their types; the next session's number must fit too.
  members.Add("installTime", &AnalyticsData::_installTime, engine::json::NOT_NEGATIVE);
  members.Add("startSessionTime", &AnalyticsData::_startSessionTime, engine::json::NOT_NEGATIVE);
  members.Add("sessionId", &AnalyticsData::_sessionId,
              engine::json::Bounds{0, std::numeric_limits<std::int32_t>::max() - 1});
  members.Add("endSessionTime", &AnalyticsData::_endSessionTime, engine::json::NOT_NEGATIVE);
  members.Add("endSessionTimeMillis", &AnalyticsData::_endSessionTimeMillis, engine::json::NOT_NEGATIVE);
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
