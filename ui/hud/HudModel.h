// The HUD's data: the coin count from whichever store changed last, the hat game's trade
// coins (the data controller) or the wallet's "coins" (through its own provider).
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Lifetime.h"
#include "engine/di/Deps.h"
#include "game/creation/controllers/DataController.h"
#include "ui/hud/ResourceWidgetDataProvider.h"

namespace UI::Hud {

// A Lifetime: once it is gone the stores skip its handlers, whichever context goes first.
class HudModel : public engine::Lifetime {
 public:
  using Deps = engine::di::Deps<ResourceWidgetDataProvider, Game::Controllers::DataController>;
  // Subscribes to both stores, then raises UpdateResource once with the trade coins.
  HudModel(ResourceWidgetDataProvider& resourceWidgetDataProvider,
           Game::Controllers::DataController& dataController);
  HudModel(const HudModel&) = delete;
  HudModel& operator=(const HudModel&) = delete;

  // The provider's data for CURRENCY, which it selects as its current resource.
  ResourceWidgetData GetWidgetData();

  // Every new count from either store; starts with one empty handler.
  engine::Event<double> UpdateResource;

  static constexpr const char* CURRENCY = "coins";

 private:
  void OnUpdateResource(double value);

  ResourceWidgetDataProvider& _resourceWidgetDataProvider;
  Game::Controllers::DataController& dataController_;
};

}  // namespace UI::Hud
