// The store pages the app-update window sends the player to: an authored settings object.
// Depends on the engine's settings objects only.
#pragma once

#include <string>

#include "engine/core/AuthoredData.h"

namespace UI::AppUpdate {

class AppVersionComparerSettings : public engine::SettingsObject {
 public:
  std::string IosStoreUrl;
  std::string AndroidStoreUrl;

  // The page the update button opens: the Android store's.
  const std::string& GetStoreUrl() const { return AndroidStoreUrl; }

  static void Describe(engine::FieldList<AppVersionComparerSettings>& f) {
    f.Add("IosStoreUrl", &AppVersionComparerSettings::IosStoreUrl)
        .Add("AndroidStoreUrl", &AppVersionComparerSettings::AndroidStoreUrl);
  }
};

}  // namespace UI::AppUpdate
