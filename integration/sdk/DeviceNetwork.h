// Local stand-in of the device's internet reachability. The program sets it from --offline;
// tests set it directly. Depends on the reachability interface only.
#pragma once

#include "integration/services/IReachability.h"

namespace Integration::Sdk {

class DeviceNetwork : public Integration::Services::IReachability {
 public:
  using NetworkReachability = Integration::Services::NetworkReachability;

  NetworkReachability internetReachability() const override { return reachability_; }
  void SetReachability(NetworkReachability reachability) { reachability_ = reachability; }

 private:
  NetworkReachability reachability_ = NetworkReachability::ReachableViaLocalAreaNetwork;
};

}  // namespace Integration::Sdk
