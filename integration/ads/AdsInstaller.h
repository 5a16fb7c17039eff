// Binds the ad adapter (with the two app keys, authored settings), the availability gate and
// the ads service, which is made at start-up so that the SDK starts then. The ad-mediation SDK
// (IAdMediation) and the reachability (IReachability) must already be bound above them.
#pragma once

#include <string>

#include "engine/contexts/MonoInstaller.h"
#include "engine/core/AuthoredData.h"

namespace Integration::Scripts::Ads {

class AdsInstaller : public engine::contexts::MonoInstaller {
 public:
  // The ad network's app keys of the two builds: configuration values, never logged.
  std::string ironSourceIosKey = "a4e1b20f";
  std::string ironSourceAndroidKey = "b6f0e42c";

  void InstallBindings(engine::di::Context& context) override;

  static void Describe(engine::FieldList<AdsInstaller>& f) {
    f.Add("ironSourceIosKey", &AdsInstaller::ironSourceIosKey)
        .Add("ironSourceAndroidKey", &AdsInstaller::ironSourceAndroidKey);
  }
};

}  // namespace Integration::Scripts::Ads
