// The HUD of the UI scene: one resource widget with the player's coins, shown and hidden by
// the SwitchHudState signal (raised by the camera's clips).
#pragma once

#include <memory>

#include "app/base/SignalsController.h"
#include "engine/core/AuthoredData.h"
#include "engine/core/Component.h"
#include "game/creation/controllers/DataController.h"
#include "ui/hud/ResourceWidgetData.h"
#include "ui/hud/ResourceWidgetView.h"

namespace UI::Hud {

class HudView : public engine::Component {
 public:
  void Construct(Game::Controllers::DataController& data, Game::Controllers::SignalsController& signals) {
    dataController = &data;
    signalsController = &signals;
  }

  // Writes "DrawResourceWidget" to the log; the widget is authored, so nothing is drawn.
  void DrawResourceWidget(const ResourceWidgetData& data);
  void UpdateResourceWidgetValue(double value);

  // Shows the trade coins and starts following the HUD switch.
  void Start() override;
  void OnDestroy() override;

  static void Describe(engine::FieldList<HudView>& f) {
    f.Add("resourceWidgetView", &HudView::resourceWidgetView);
  }

  ResourceWidgetView* resourceWidgetView = nullptr;

 private:
  ResourceWidgetView& Widget() const;

  Game::Controllers::DataController* dataController = nullptr;
  Game::Controllers::SignalsController* signalsController = nullptr;
  std::weak_ptr<const void> hubAlive_;
  bool isSubscribed_ = false;
};

}  // namespace UI::Hud
