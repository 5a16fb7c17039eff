// The game's remotely adjustable settings: the ad switches, the interstitial cap and
// placements, and the minimal application version. Authored as the settings asset
// "GameRemoteConfig"; consumers get a working copy overwritten from the remote store.
// Depends on RemoteSO.
#pragma once

#include <cstdint>
#include <string>

#include "integration/remoteconfig/InterPlacements.h"
#include "integration/remoteconfig/RemoteSO.h"

namespace Integration::Scripts::RemoteConfig {

class GameRemoteConfig : public RemoteSO {
 public:
  std::int32_t interTimeout = 30;         // seconds an interstitial may take; remote "ad_inter_timeout"
  std::int32_t maxIntersPerSession = 10;  // interstitials; remote "ad_inters_per_session"
  std::string interPlacements = R"({"value":["main_screen"]})";  // JSON text; "ad_inter_placements"
  bool interEnabled = true;                                      // remote "ad_inter_enabled"
  bool rewardedEnabled = true;                                   // remote "ad_rewarded_enabled"
  std::string minimalAppVersion = "0.0.0";                       // remote "minimal_app_version"
  // Parsed from interPlacements after each overwrite; empty when that text is empty or malformed.
  RemoteConfig::InterPlacements InterPlacements;

  static void Describe(engine::FieldList<GameRemoteConfig>& f) {
    f.Add("interTimeout", &GameRemoteConfig::interTimeout)
        .Add("maxIntersPerSession", &GameRemoteConfig::maxIntersPerSession)
        .Add("interPlacements", &GameRemoteConfig::interPlacements)
        .Add("interEnabled", &GameRemoteConfig::interEnabled)
        .Add("rewardedEnabled", &GameRemoteConfig::rewardedEnabled)
        .Add("minimalAppVersion", &GameRemoteConfig::minimalAppVersion);
  }

 protected:
  void MarkRemoteFields(RemoteFieldList& fields) override;
  void OnUpdatedCalled() override;
};

}  // namespace Integration::Scripts::RemoteConfig
