// The wallet as a resource widget sees it: the icon and amount of one currency, and the
// new amount of the currency last asked for whenever the wallet changes. Transient in the
// project context: every asker gets its own, with its own current currency.
#pragma once

#include <optional>
#include <string>

#include "app/base/SpriteAtlasesContainer.h"
#include "engine/core/Event.h"
#include "engine/core/Lifetime.h"
#include "engine/di/Deps.h"
#include "persistence/BaseUserProfileModel.h"
#include "ui/hud/ResourceWidgetData.h"

namespace UI::Hud {

class ResourceWidgetDataProvider : public engine::Lifetime {
 public:
  using Deps = engine::di::Deps<Core::Sprites::SpriteAtlasesContainer,
                                VarnelCommon::UserProfile::BaseUserProfileModel>;
  ResourceWidgetDataProvider(Core::Sprites::SpriteAtlasesContainer& spriteAtlasesContainer,
                             VarnelCommon::UserProfile::BaseUserProfileModel& userProfileModel);
  ~ResourceWidgetDataProvider() override;
  ResourceWidgetDataProvider(const ResourceWidgetDataProvider&) = delete;
  ResourceWidgetDataProvider& operator=(const ResourceWidgetDataProvider&) = delete;

  // Selects `resource` as the current one; its icon is the sprite "<resource>_icon",
  // lower-cased.
  ResourceWidgetData GetWidgetData(const std::string& resource);

  // The wallet amount of the current resource after every wallet change; starts with one
  // empty handler.
  engine::Event<double> UpdateResource;
  const std::optional<std::string>& currentResource() const { return currentResource_; }

 private:
  void OnWalletUpdated();

  Core::Sprites::SpriteAtlasesContainer& spriteAtlasesContainer_;
  VarnelCommon::UserProfile::BaseUserProfileModel& userProfileModel_;
  std::optional<std::string> currentResource_;  // none until the first GetWidgetData
};

}  // namespace UI::Hud
