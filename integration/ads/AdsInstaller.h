// Binds the ad adapter (with the two app keys, build settings), the availability gate and
// the ads service, which is made at start-up so that the SDK starts then. The ad-mediation SDK
// (IAdMediation) and the reachability (IReachability) must already be bound above them.
#pragma once

#include <string>

#include "engine/contexts/MonoInstaller.h"
#include "integration/BuildSettings.h"

namespace Integration::Scripts::Ads {

class AdsInstaller : public engine::contexts::MonoInstaller {
 public:
  // The ad network's app keys of the two builds: build settings, never logged.
  std::string ironSourceIosKey = BuildSettings::AD_IOS_APP_KEY;
  std::string ironSourceAndroidKey = BuildSettings::AD_ANDROID_APP_KEY;

  void InstallBindings(engine::di::Context& context) override;
};

}  // namespace Integration::Scripts::Ads
