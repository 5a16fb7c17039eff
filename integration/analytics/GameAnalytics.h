// The game-facing face of analytics: starts the networks, decides on sessions at start-up and
// on every focus change and sends the session events through the analytics service. Reads the
// registered AnalyticsData from the save container on every call. Project-wide.
#pragma once

#include "engine/di/Deps.h"
#include "integration/analytics/IAnalyticsService.h"
#include "persistence/DataContainer.h"

namespace Integration::Scripts::Analytics {

class GameAnalytics {
 public:
  using Deps = engine::di::Deps<IAnalyticsService, VarnelCommon::SaveSystem::DataContainer>;
  GameAnalytics(IAnalyticsService& analyticsService, VarnelCommon::SaveSystem::DataContainer& dataContainer);

  // Starts every analytics network; once, at application start, before StartSession.
  void Init();
  // At start-up and on every focus gain: sends "session_end" and "session_start" when the
  // current session is over.
  void StartSession();
  // On every focus loss: stamps the session's end (the caller then saves the records).
  void EndSession();
  // When a level starts; sends nothing.
  void StartLevel();

 private:
  IAnalyticsService& analyticsService_;
  VarnelCommon::SaveSystem::DataContainer& dataContainer_;
};

}  // namespace Integration::Scripts::Analytics
