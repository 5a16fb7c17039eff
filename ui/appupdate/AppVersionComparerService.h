// Decides whether the installed application is older than the lowest version the remote
// settings allow. Reads the working copy of GameRemoteConfig at each question; the installed
// version is a build setting handed in by the installer.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "engine/di/Deps.h"
#include "integration/remoteconfig/GameRemoteConfig.h"

namespace UI::AppUpdate {

// A dotted version of two to four numeric parts: major, minor, build, revision. A missing
// part is -1, lower than any present one, so 1.2 < 1.2.0 < 1.2.1.
struct AppVersion {
  std::array<long long, 4> parts{-1, -1, -1, -1};

  // Null unless `text` is two to four dot-separated runs of digits, each within 32 bits.
  static std::optional<AppVersion> Parse(const std::string& text);
  friend bool operator<(const AppVersion& a, const AppVersion& b) { return a.parts < b.parts; }
  friend bool operator==(const AppVersion& a, const AppVersion& b) { return a.parts == b.parts; }
};

class AppVersionComparerService {
 public:
  // The installed version comes as an extra argument of the binding.
  using Deps = engine::di::Deps<Integration::Scripts::RemoteConfig::GameRemoteConfig, std::string>;
  AppVersionComparerService(const Integration::Scripts::RemoteConfig::GameRemoteConfig& gameRemoteConfig,
                            std::string applicationVersion)
      : gameRemoteConfig_(gameRemoteConfig), applicationVersion_(std::move(applicationVersion)) {}

  // True when the remote minimal version is greater than the installed one. Throws
  // std::invalid_argument naming the text when either is not a dotted version.
  bool IsUpdateApp() const;
  const std::string& applicationVersion() const { return applicationVersion_; }

 private:
  const Integration::Scripts::RemoteConfig::GameRemoteConfig& gameRemoteConfig_;
  std::string applicationVersion_;
};

}  // namespace UI::AppUpdate
