/*
 * Joins the saved session record to the event service: the record decides whether a session starts
 * or ends, and this class supplies the callbacks that send the events.
 */
#include "integration/analytics/GameAnalytics.h"

#include "integration/analytics/AnalyticsData.h"
#include "integration/analytics/AnalyticsNames.h"

namespace Integration::Scripts::Analytics {

GameAnalytics::GameAnalytics(IAnalyticsService& analyticsService,
                             VarnelCommon::SaveSystem::DataContainer& dataContainer)
    : analyticsService_(analyticsService), dataContainer_(dataContainer) {}

void GameAnalytics::Init() {
  analyticsService_.Init();
}

void GameAnalytics::StartSession() {
  // The start callback comes first and the end callback second; both send null parameters, which
  // Track accepts.
  dataContainer_.GetData<AnalyticsData>().SessionStart(
      [this] { analyticsService_.Track(Events::SessionStart, nullptr); },
      [this] { analyticsService_.Track(Events::SessionEnd, nullptr); });
}

void GameAnalytics::EndSession() {
  dataContainer_.GetData<AnalyticsData>().EndSession();
}

void GameAnalytics::StartLevel() {}

}  // namespace Integration::Scripts::Analytics
