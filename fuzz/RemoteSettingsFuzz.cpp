// The remote settings file as a program run reads it: the outside services read the file and
// serve it from the settings store, and the game's remote config takes its values from there.
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/di/Context.h"
#include "engine/json/Format.h"
#include "engine/platform/NativeDataFolder.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/ReaderTargets.h"
#include "integration/remoteconfig/GameRemoteConfig.h"
#include "integration/services/IRemoteSettingsStore.h"
#include "program/GameRunner.h"
#include "program/OutsideServices.h"

namespace fuzz {
namespace {

using Integration::Scripts::RemoteConfig::GameRemoteConfig;
using Integration::Services::IRemoteSettingsStore;

// The keys the game's remote config reads.
const char* const GAME_KEYS[] = {"ad_inter_timeout", "ad_inters_per_session", "ad_inter_placements",
                                 "ad_inter_enabled", "ad_rewarded_enabled",   "minimal_app_version"};

// A written field holds the served value when the store has one of the field's type, and the
// authored value otherwise.
template <class T>
void CheckField(const char* key, const T& written, const T& authored, const std::optional<T>& served) {
  const T& expected = served ? *served : authored;
  if (written != expected)
    Fault("a remote config field holds neither the served nor the authored value", key);
}

}  // namespace

int FuzzRemoteSettings(const std::uint8_t* data, std::size_t size) {
  GameEnvironment& environment = GameEnvironment::Get();
  // A data folder of its own: the outside services also read the ad and analytics tuning there.
  static engine::NativeDataFolder folder((ScratchFolder() / "remote-settings-data").string());
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  program::RunOptions options;
  options.remoteSettingsPath = WriteScratchFile("remote-settings.json", text).string();
  std::unique_ptr<program::OutsideServices> outside;
  try {
    outside = std::make_unique<program::OutsideServices>(environment.engine(), folder, options);
  } catch (const std::runtime_error& e) {
    if (std::string(e.what()).find("remote settings") == std::string::npos)
      Fault("a refused remote settings file is not named in the error", e.what());
    return 0;
  }

  engine::di::Context project("FuzzProject");
  outside->BindInto(project);
  IRemoteSettingsStore& store = project.Resolve<IRemoteSettingsStore>();
  // A text nested beyond the limit is refused whole before it is parsed: held values are
  // copied recursively, and deep enough nesting overflows the stack.
  if (engine::json::NestingDepth(text) > engine::json::MAX_DEPTH)
    for (const char* key : GAME_KEYS)
      if (store.HasKey(key)) Fault("remote settings nested deeper than the limit were served", key);
  const auto& authored = environment.engine().resources().Load<GameRemoteConfig>("GameRemoteConfig");
  std::unique_ptr<GameRemoteConfig> config = authored.InitAndClone<GameRemoteConfig>(store);
  CheckField("ad_inter_timeout", config->interTimeout, authored.interTimeout,
             store.GetInt("ad_inter_timeout"));
  CheckField("ad_inters_per_session", config->maxIntersPerSession, authored.maxIntersPerSession,
             store.GetInt("ad_inters_per_session"));
  CheckField("ad_inter_placements", config->interPlacements, authored.interPlacements,
             store.GetString("ad_inter_placements"));
  CheckField("ad_inter_enabled", config->interEnabled, authored.interEnabled,
             store.GetBool("ad_inter_enabled"));
  CheckField("ad_rewarded_enabled", config->rewardedEnabled, authored.rewardedEnabled,
             store.GetBool("ad_rewarded_enabled"));
  CheckField("minimal_app_version", config->minimalAppVersion, authored.minimalAppVersion,
             store.GetString("minimal_app_version"));
  // Every typed read answers, whatever the key holds.
  for (const char* key : GAME_KEYS) {
    store.GetInt(key);
    store.GetFloat(key);
    store.GetBool(key);
    store.GetString(key);
  }
  config.reset();
  project.Dispose();
  return 0;
}

}  // namespace fuzz
