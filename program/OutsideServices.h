// The outside services of one run: the one place that chooses which class serves each outside
// role the game reaches through integration/services/, and binds it into the project context
// before the project's installers run. Every role is served by a local stand-in of
// integration/sdk/ today; a real SDK replaces a stand-in by being bound here instead. Owns what
// it makes; it must outlive the project context.
#pragma once

#include <functional>
#include <memory>

#include "engine/core/Event.h"
#include "engine/core/Fwd.h"

namespace engine {
class DataFolder;
}
namespace engine::di {
class Context;
}
namespace Integration::Sdk {
class StandInServices;
}

namespace program {

struct RunOptions;

class OutsideServices {
 public:
  // The services of a run with `options`: the ad network's and the analytics SDKs' tuning from
  // the data folder, where the analytics SDKs also record what they receive; remote settings
  // from options.remoteSettingsPath, reachability from options.isOnline when set (followed
  // every frame), else from options.offline. Throws
  // std::runtime_error naming the file and the problem. `folder` must outlive this object.
  OutsideServices(engine::Engine& engine, engine::DataFolder& folder, const RunOptions& options);
  ~OutsideServices();
  OutsideServices(const OutsideServices&) = delete;
  OutsideServices& operator=(const OutsideServices&) = delete;

  // Binds every outside role under its interface into `project`, which is still installing.
  void BindInto(engine::di::Context& project);

 private:
  std::unique_ptr<Integration::Sdk::StandInServices> standIns_;
  engine::Engine& engine_;
  std::function<bool()> isOnline_;
  bool wasOnline_ = true;
  engine::HandlerId tickHandler_ = 0;
};

}  // namespace program
