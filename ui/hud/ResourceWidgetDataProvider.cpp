/*
 * Looks up a currency's icon and amount, and remembers that currency so that later wallet changes
 * can be reported as its new amount. The wallet event carries no value, so the amount is read
 * again each time.
 */
#include "ui/hud/ResourceWidgetDataProvider.h"

#include <algorithm>
#include <cctype>

namespace UI::Hud {

ResourceWidgetDataProvider::ResourceWidgetDataProvider(
    Core::Sprites::SpriteAtlasesContainer& atlases, VarnelCommon::UserProfile::BaseUserProfileModel& profile)
    : spriteAtlasesContainer_(atlases), userProfileModel_(profile) {
  UpdateResource.Add([](double) {});
  userProfileModel_.OnWalletUpdated.Add(this, &ResourceWidgetDataProvider::OnWalletUpdated);
}

ResourceWidgetDataProvider::~ResourceWidgetDataProvider() {
  userProfileModel_.OnWalletUpdated.Remove(this, &ResourceWidgetDataProvider::OnWalletUpdated);
}

ResourceWidgetData ResourceWidgetDataProvider::GetWidgetData(const std::string& resource) {
  // A later call with another currency replaces this one, and updates then follow the new one
  // only.
  currentResource_ = resource;
  std::string spriteName = resource + "_icon";
  // "Coins" gives "coins_icon", while the wallet lookup below keeps the caller's spelling. The
  // unsigned char parameter matters because std::tolower is undefined for negative values.
  std::transform(spriteName.begin(), spriteName.end(), spriteName.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  ResourceWidgetData data;
  data.Icon = spriteAtlasesContainer_.GetSprite(spriteName);
  data.Count = userProfileModel_.GetCurrencyCount(resource);
  return data;
}

void ResourceWidgetDataProvider::OnWalletUpdated() {
  // Before any widget asked for a currency there is nothing to report.
  if (!currentResource_) return;
  UpdateResource.Invoke(userProfileModel_.GetCurrencyCount(*currentResource_));
}

}  // namespace UI::Hud
