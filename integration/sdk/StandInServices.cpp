#include "integration/sdk/StandInServices.h"

#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/platform/DataFolder.h"

namespace Integration::Sdk {

StandInServices::StandInServices(engine::Engine& engine, AdNetworkSettings settings)
    : engine_(engine),
      adNetwork_(std::make_unique<AdMediationSdk>(std::move(settings), network_)),
      overlay_(std::make_unique<AdOverlay>(engine, *adNetwork_)) {
  // The network runs on wall-clock time: ads are not slowed or stopped by the game's time scale.
  tickHandler_ = engine_.onTick.Add([this] {
    adNetwork_->Update(engine_.time().unscaledDeltaTime());
    overlay_->Refresh();
  });
  // Scene objects go at shutdown; the overlay must not touch them afterwards.
  shutdownHandler_ = engine_.onShutdown.Add([this] { overlay_.reset(); });
}

StandInServices::~StandInServices() {
  engine_.onTick.Remove(tickHandler_);
  engine_.onShutdown.Remove(shutdownHandler_);
  overlay_.reset();
}

void StandInServices::SetOffline(bool isOffline) {
  using Integration::Services::NetworkReachability;
  network_.SetReachability(isOffline ? NetworkReachability::NotReachable
                                     : NetworkReachability::ReachableViaLocalAreaNetwork);
  remoteSettings_.SetReachable(!isOffline);
}

std::unique_ptr<StandInServices> StandInServices::ForRun(engine::Engine& engine,
                                                         const engine::DataFolder& folder,
                                                         const StandInOptions& options) {
  static const char* const SETTINGS_FILE = "AdNetwork.json";
  AdNetworkSettings settings;
  if (folder.Exists(SETTINGS_FILE)) {
    std::string error;
    std::optional<std::string> text = folder.ReadText(SETTINGS_FILE, &error);
    if (!text) throw std::runtime_error(std::string(SETTINGS_FILE) + ": " + error);
    nlohmann::json json = nlohmann::json::parse(*text, nullptr, false);
    if (json.is_discarded()) throw std::runtime_error(std::string(SETTINGS_FILE) + ": not valid JSON");
    try {
      settings = AdNetworkSettings::FromJson(json);
    } catch (const std::invalid_argument& e) {
      throw std::runtime_error(std::string(SETTINGS_FILE) + ": " + e.what());
    }
    if (options.isBotRun && !json.contains("autoCloseSeconds"))
      settings.autoCloseSeconds = BOT_AUTO_CLOSE_SECONDS;
  } else if (options.isBotRun) {
    settings.autoCloseSeconds = BOT_AUTO_CLOSE_SECONDS;
  }
  auto standIns = std::make_unique<StandInServices>(engine, settings);
  standIns->SetOffline(options.isOffline);
  if (!options.remoteSettingsText.empty()) {
    std::string error;
    if (!standIns->remoteSettings().SetServerValuesFromText(options.remoteSettingsText, &error))
      throw std::runtime_error(error);
  }
  standIns->remoteSettings().Fetch();
  return standIns;
}

}  // namespace Integration::Sdk
