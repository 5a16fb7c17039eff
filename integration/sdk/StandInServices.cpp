/*
 * Builds and drives the local services of one run: ads, analytics, social, app metrics,
 * attribution, reachability and remote settings. ForRun reads the tuning files, constructs the
 * object, then applies the offline state and remote settings before a first fetch. From then on
 * the engine's tick advances the ad, analytics and social parts. A bad ad-network file is logged
 * and passed over, while a bad analytics file or remote settings text stops the run with an
 * exception.
 */
#include "integration/sdk/StandInServices.h"

#include <cstdint>
#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"

namespace Integration::Sdk {

namespace {

const char* const ANALYTICS_SETTINGS_FILE = "AnalyticsSdk.json";

// Throws std::runtime_error starting with the file's name when the text cannot be read or parsed.
// The JSON may be of any type here; FromJson later insists on an object.
nlohmann::json ReadSettingsFile(const engine::DataFolder& folder, const std::string& file) {
  std::string error;
  std::optional<std::string> text = folder.ReadText(file, &error);
  if (!text) throw std::runtime_error(file + ": " + error);
  nlohmann::json json = nlohmann::json::parse(*text, nullptr, false);
  if (json.is_discarded()) throw std::runtime_error(file + ": not valid JSON");
  return json;
}

// The ad network's tuning: a file that cannot be read, or a member a real network could not
// have, is an error line and the run goes on with the defaults (that member's default).
AdNetworkSettings ReadAdNetworkSettings(const engine::DataFolder& folder, bool isBotRun) {
  static const char* const SETTINGS_FILE = "AdNetwork.json";
  AdNetworkSettings settings;
  // Set before the file is looked for, so a bot run keeps this close time when the file is absent,
  // too large or unreadable.
  if (isBotRun) settings.autoCloseSeconds = StandInServices::BOT_AUTO_CLOSE_SECONDS;
  if (!folder.Exists(SETTINGS_FILE)) return settings;
  std::string error;
  // A file far too large is refused by its size, without reading it.
  std::optional<std::uint64_t> size = folder.FileSize(SETTINGS_FILE, &error);
  // If the size cannot be found, the code goes on to ReadText, whose own failure is then the one
  // reported.
  if (size && *size > AdNetworkSettings::MAX_FILE_BYTES) {
    engine::Log::Error(std::string(SETTINGS_FILE) + ": " + std::to_string(*size) + " bytes, more than the " +
                       std::to_string(AdNetworkSettings::MAX_FILE_BYTES) +
                       " a tuning file may have; every setting keeps its default");
    return settings;
  }
  std::optional<std::string> text = folder.ReadText(SETTINGS_FILE, &error);
  if (!text) {
    engine::Log::Error(std::string(SETTINGS_FILE) + ": " + error + "; every setting keeps its default");
    return settings;
  }
  std::vector<std::string> errors;
  // The settings passed in already carry the bot run's close time, and the result replaces them as
  // a whole.
  settings = AdNetworkSettings::ReadText(*text, SETTINGS_FILE, settings, errors);
  for (const std::string& line : errors) engine::Log::Error(line);
  return settings;
}

}  // namespace

StandInServices::StandInServices(engine::Engine& engine, AdNetworkSettings settings,
                                 AnalyticsStandIns analytics)
    : engine_(engine),
      adNetwork_(std::make_unique<AdMediationSdk>(std::move(settings), network_)),
      overlay_(std::make_unique<AdOverlay>(engine, *adNetwork_)),
      analyticsSdk_(std::make_unique<AnalyticsSdk>(
          analytics.settings, SdkCallLog(analytics.recordFolder, "Firebase.jsonl"), analytics.checkRunner)),
      socialSdk_(analytics.settings.socialInitFailures, SdkCallLog(analytics.recordFolder, "Facebook.jsonl")),
      appMetrics_(SdkCallLog(analytics.recordFolder, "AppMetrica.jsonl")),
      attribution_(SdkCallLog(analytics.recordFolder, "AppsFlyer.jsonl")) {
  // The networks run on wall-clock time: ads are not slowed or stopped by the game's time scale.
  tickHandler_ = engine_.onTick.Add([this] {
    // All four steps run on the main loop in this order, so the overlay refreshes after the
    // network has moved on by this frame.
    adNetwork_->Update(engine_.time().unscaledDeltaTime());
    overlay_->Refresh();
    // Unscaled time also counts while the game's time scale is 0, so a pause does not hold back
    // the dependency answer.
    analyticsSdk_->Update(engine_.time().unscaledDeltaTime());
    // Runs after the analytics update, so a social Init started by a dependency callback completes
    // within the same tick.
    socialSdk_.Update();
  });
  // Scene objects go at shutdown; the overlay must not touch them afterwards. The analytics
  // SDK's worker ends with the application.
  shutdownHandler_ = engine_.onShutdown.Add([this] {
    overlay_.reset();
    // Joins a worker that is still running and drops the waiting callbacks, so none of them is
    // called once the application is ending.
    analyticsSdk_->Shutdown();
  });
}

StandInServices::~StandInServices() {
  // The handlers capture this and would be called on a destroyed object if they stayed registered,
  // so the engine must still exist here.
  engine_.onTick.Remove(tickHandler_);
  engine_.onShutdown.Remove(shutdownHandler_);
  // Does nothing when the shutdown handler has already released the overlay.
  overlay_.reset();
}

void StandInServices::SetOffline(bool isOffline) {
  using Integration::Services::NetworkReachability;
  network_.SetReachability(isOffline ? NetworkReachability::NotReachable
                                     : NetworkReachability::ReachableViaLocalAreaNetwork);
  // The store does not ask the network for its state, so it needs the same switch.
  remoteSettings_.SetReachable(!isOffline);
}

std::unique_ptr<StandInServices> StandInServices::ForRun(engine::Engine& engine, engine::DataFolder& folder,
                                                         const StandInOptions& options) {
  AdNetworkSettings settings = ReadAdNetworkSettings(folder, options.isBotRun);
  AnalyticsStandIns analytics;
  // The call logs keep this pointer, so the folder must outlive the returned object.
  analytics.recordFolder = &folder;
  if (folder.Exists(ANALYTICS_SETTINGS_FILE)) {
    nlohmann::json json = ReadSettingsFile(folder, ANALYTICS_SETTINGS_FILE);
    try {
      analytics.settings = AnalyticsSdkSettings::FromJson(json);
    } catch (const std::invalid_argument& e) {
      // Callers then meet one exception type for every bad input file, with a message such as
      // "AnalyticsSdk.json: analytics SDK settings: expected a JSON object".
      throw std::runtime_error(std::string(ANALYTICS_SETTINGS_FILE) + ": " + e.what());
    }
  }
  auto standIns = std::make_unique<StandInServices>(engine, settings, analytics);
  // The offline state must be set before the fetch below; otherwise an offline run would start
  // with the server's values.
  standIns->SetOffline(options.isOffline);
  if (!options.remoteSettingsText.empty()) {
    std::string error;
    // On a throw the unique_ptr destroys the new object, whose destructor takes its handlers off
    // the engine again.
    if (!standIns->remoteSettings().SetServerValuesFromText(options.remoteSettingsText, &error))
      throw std::runtime_error(error);
  }
  // The result is not needed: offline, the store stays empty, and online without any settings
  // text, the fetch succeeds with an empty object.
  standIns->remoteSettings().Fetch();
  return standIns;
}

}  // namespace Integration::Sdk
