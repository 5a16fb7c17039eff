// The device's internet reachability as the platform reports it. The program sets it from
// --offline; tests set it directly. Depends on nothing.
#pragma once

namespace Integration::Sdk {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

class DeviceNetwork {
 public:
  NetworkReachability internetReachability() const { return reachability_; }
  void SetReachability(NetworkReachability reachability) { reachability_ = reachability; }
  bool hasConnection() const { return reachability_ != NetworkReachability::NotReachable; }

 private:
  NetworkReachability reachability_ = NetworkReachability::ReachableViaLocalAreaNetwork;
};

}  // namespace Integration::Sdk
