// The device's internet reachability as the platform reports it, for the ads' availability
// gate. Depends on nothing.
#pragma once

namespace Integration::Services {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

class IReachability {
 public:
  virtual ~IReachability() = default;

  // The current state; only NotReachable means no connection.
  virtual NetworkReachability internetReachability() const = 0;
};

}  // namespace Integration::Services
