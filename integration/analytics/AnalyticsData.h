// The saved record of analytics sessions: when the install happened, when the current session
// started, how many sessions there have been and when the application last lost focus, so that
// sessions are counted across runs. Written to "AnalyticsData.sav". Every "now" is the game's
// UTC clock. Depends on persistence and engine/core's clock.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/UtcClock.h"
#include "persistence/SaveableBase.h"

namespace Integration::Scripts::Analytics {

class AnalyticsData : public VarnelCommon::SaveSystem::SaveableBase {
 public:
  // A session that started more than this long ago is over at the next start or focus gain.
  static constexpr std::int32_t INTERVAL_BETWEEN_SESSIONS = 300;  // seconds

  // `clock` must outlive the record.
  explicit AnalyticsData(const engine::UtcClock& clock) : clock_(clock) {}

  // Milliseconds since the Unix epoch when the record was first created.
  std::int64_t InstallTime() const { return _installTime; }
  // Number of the current session: 0 until the first session change.
  std::int32_t SessionId() const { return _sessionId; }
  // End of the last session in milliseconds since the Unix epoch.
  std::int64_t EndSessionTime() const { return _endSessionTimeMillis; }

  // Install time and session start become now; the other members keep their values.
  void InitDefaultData() override;
  // True when the current session started more than INTERVAL_BETWEEN_SESSIONS seconds ago.
  bool IsNewSession() const;
  // On a new session: `trackSessionEnd` (only once a session was counted), the new session's
  // number and start, then `trackSessionStart`. Otherwise nothing.
  void SessionStart(const std::function<void()>& trackSessionStart,
                    const std::function<void()>& trackSessionEnd);
  // The next session number, starting now.
  void RecalculateSessionData();
  // Stamps the end of the session now, in seconds and in milliseconds.
  void EndSession();
  // Seconds since the current session started.
  std::int32_t SecsInGame() const;

  static void Describe(engine::json::Members<AnalyticsData>& members);

  std::int64_t _installTime = 0;       // ms since the Unix epoch
  std::int32_t _startSessionTime = 0;  // Unix seconds
  std::int32_t _sessionId = 0;
  std::int32_t _endSessionTime = 0;        // Unix seconds
  std::int64_t _endSessionTimeMillis = 0;  // ms since the Unix epoch

 private:
  std::int32_t NowSeconds() const;
  std::int64_t NowMillis() const;

  const engine::UtcClock& clock_;

  SAVEABLE_RECORD(AnalyticsData)
};

}  // namespace Integration::Scripts::Analytics
