/*
 * Sends two count sources through one handler, so a listener gets the latest number without its
 * origin, and the two are not added up.
 */
#include "ui/hud/HudModel.h"

namespace UI::Hud {

HudModel::HudModel(ResourceWidgetDataProvider& provider, Game::Controllers::DataController& dataController)
    : _resourceWidgetDataProvider(provider), dataController_(dataController) {
  UpdateResource.Add([](double) {});
  _resourceWidgetDataProvider.UpdateResource.Add(this, &HudModel::OnUpdateResource);
  dataController_.onMoneyUpdate.Add(this, &HudModel::OnUpdateResource);
  // Nobody listens yet; the view reads the same total when it starts.
  UpdateResource.Invoke(static_cast<double>(dataController_.CurrentPlayerData().MoneyCount));
}

ResourceWidgetData HudModel::GetWidgetData() {
  // This call also opens the wallet path, since the provider stays silent until a currency is
  // selected.
  return _resourceWidgetDataProvider.GetWidgetData(CURRENCY);
}

void HudModel::OnUpdateResource(double value) {
  UpdateResource.Invoke(value);
}

}  // namespace UI::Hud
