/*
 * Ties the settings to their remote keys and turns the placement text into a searchable list. The
 * base class asks for the keys once per object and calls OnUpdatedCalled after each pass of
 * writes, before its subscribers are told.
 */
#include "integration/remoteconfig/GameRemoteConfig.h"

#include <stdexcept>

#include "engine/core/Log.h"

namespace Integration::Scripts::RemoteConfig {

void GameRemoteConfig::MarkRemoteFields(RemoteFieldList& fields) {
  fields.Add("ad_inter_timeout", interTimeout)
      .Add("ad_inters_per_session", maxIntersPerSession)
      .Add("ad_inter_placements", interPlacements)
      .Add("ad_inter_enabled", interEnabled)
      .Add("ad_rewarded_enabled", rewardedEnabled)
      .Add("minimal_app_version", minimalAppVersion);
}

void GameRemoteConfig::OnUpdatedCalled() {
  // No list means no placement passes the interstitial gate: requests still answer (false).
  InterPlacements = {};
  if (interPlacements.empty()) return;
  try {
    // The assignment happens only if Parse returns, so after a throw the list stays empty and does
    // not fall back to the previous one.
    InterPlacements = RemoteConfig::InterPlacements::Parse(interPlacements);
  } catch (const std::invalid_argument& e) {
    engine::Log::Error(std::string("Interstitial placements are unreadable (") + e.what() +
                       "); no placement shows interstitials");
  }
}

}  // namespace Integration::Scripts::RemoteConfig
