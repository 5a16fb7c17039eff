#include "program/OutsideServices.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/di/BindingBuilder.h"
#include "engine/di/Context.h"
#include "integration/sdk/RemoteSettingsStore.h"
#include "integration/sdk/StandInServices.h"
#include "integration/services/IAdMediation.h"
#include "integration/services/IAnalyticsSdk.h"
#include "integration/services/IAppMetricsSdk.h"
#include "integration/services/IAttributionSdk.h"
#include "integration/services/IReachability.h"
#include "integration/services/IRemoteSettingsStore.h"
#include "integration/services/ISocialSdk.h"
#include "program/GameRunner.h"

namespace program {

namespace {

// The file's text; an empty text (the game then runs on its authored settings) with an error
// line when the file is too large to read, by its size alone, or nested too deeply.
std::string ReadRemoteSettings(const std::string& path) {
  using Integration::Sdk::RemoteSettingsStore;
  // Used for a file that can be read but not accepted: it logs the reason and yields an empty
  // text, so the run continues. A file that cannot be opened or has nothing in it throws instead
  // and ends start-up.
  const auto refuse = [&path](const std::string& reason) {
    engine::Log::Error("remote settings '" + path + "' are not used: " + reason +
                       "; the game runs on its own settings");
    return std::string();
  };
  std::error_code sizeError;
  const std::uintmax_t size = std::filesystem::file_size(path, sizeError);
  // Checked before reading, so an oversized file is never loaded into memory. If the size cannot
  // be obtained the test is skipped, and opening the file below decides.
  if (!sizeError && size > RemoteSettingsStore::MAX_TEXT_SIZE)
    return refuse(std::to_string(size) + " bytes, over the limit of " +
                  std::to_string(RemoteSettingsStore::MAX_TEXT_SIZE) + " bytes");
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot open remote settings '" + path + "'");
  std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (text.empty()) throw std::runtime_error("remote settings '" + path + "' are empty");
  if (std::string refused = RemoteSettingsStore::CheckText(text); !refused.empty()) return refuse(refused);
  return text;
}

}  // namespace

// The offline option wins over the platform's report: isOnline_ is then left empty, so the
// connection is not queried and no tick handler is added.
OutsideServices::OutsideServices(engine::Engine& engine, engine::DataFolder& folder,
                                 const RunOptions& options)
    : engine_(engine), isOnline_(options.offline ? nullptr : options.isOnline) {
  Integration::Sdk::StandInOptions standIn;
  if (isOnline_) wasOnline_ = isOnline_();
  standIn.isOffline = options.offline || !wasOnline_;
  standIn.isBotRun = options.autoplayCustomers > 0;
  if (!options.remoteSettingsPath.empty())
    standIn.remoteSettingsText = ReadRemoteSettings(options.remoteSettingsPath);
  try {
    standIns_ = Integration::Sdk::StandInServices::ForRun(engine, folder, standIn);
  } catch (const std::runtime_error& e) {
    // Adds where the failure arose; GameRunner::Start catches it and puts its own prefix in front.
    throw std::runtime_error(std::string("outside services: ") + e.what());
  }
  if (!isOnline_) return;
  // The platform's connection comes and goes during the run: the stand-ins follow it.
  tickHandler_ = engine_.onTick.Add([this] {
    const bool isOnline = isOnline_();
    if (isOnline == wasOnline_) return;
    wasOnline_ = isOnline;
    standIns_->SetOffline(!isOnline);
    engine::Log::Info(isOnline ? "network: the device is online" : "network: the device is offline");
  });
}

OutsideServices::~OutsideServices() {
  // The handler captures this, so it must be gone before the object is. GameRunner::Finish keeps
  // to that by releasing this object while the engine still exists.
  if (tickHandler_ != 0) engine_.onTick.Remove(tickHandler_);
}

// Must run after construction and while the project context is being set up, as GameRunner::Start
// does inside StartProject. The instances still belong to standIns_.
void OutsideServices::BindInto(engine::di::Context& project) {
  using namespace Integration::Services;
  project.Bind<IRemoteSettingsStore>().FromInstance(standIns_->remoteSettings());
  project.Bind<IReachability>().FromInstance(standIns_->network());
  project.Bind<IAdMediation>().FromInstance(standIns_->adNetwork());
  project.Bind<IAnalyticsSdk>().FromInstance(standIns_->analyticsSdk());
  project.Bind<ISocialSdk>().FromInstance(standIns_->socialSdk());
  project.Bind<IAppMetricsSdk>().FromInstance(standIns_->appMetrics());
  project.Bind<IAttributionSdk>().FromInstance(standIns_->attribution());
}

}  // namespace program
