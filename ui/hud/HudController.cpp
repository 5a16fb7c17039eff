/*
 * Connects the model's count event to the view from Initialize until Dispose.
 */
#include "ui/hud/HudController.h"

namespace UI::Hud {

HudController::HudController(HudView& view, HudModel& model) : _hudView(view), _hudModel(model) {}

void HudController::Initialize() {
  _hudModel.UpdateResource.Add(this, &HudController::OnUpdateResource);
  // GetWidgetData also selects the currency; until then the provider reports no wallet change.
  _hudView.DrawResourceWidget(_hudModel.GetWidgetData());
}

void HudController::Dispose() {
  _hudModel.UpdateResource.Remove(this, &HudController::OnUpdateResource);
}

void HudController::OnUpdateResource(double newCount) {
  _hudView.UpdateResourceWidgetValue(newCount);
}

}  // namespace UI::Hud
