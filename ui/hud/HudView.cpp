/*
 * Shows the money count in one widget and connects the hub's HUD switch straight to that widget.
 * Construct has to run before Start, which throws without both controllers.
 */
#include "ui/hud/HudView.h"

#include <stdexcept>

#include "engine/core/Log.h"

namespace UI::Hud {

ResourceWidgetView& HudView::Widget() const {
  if (resourceWidgetView == nullptr)
    throw std::logic_error("HudView '" + name() + "' has no resourceWidgetView");
  return *resourceWidgetView;
}

void HudView::DrawResourceWidget(const ResourceWidgetData& /*data*/) {
  engine::Log::Info("DrawResourceWidget");
}

void HudView::UpdateResourceWidgetValue(double value) {
  Widget().UpdateView(value);
}

void HudView::Start() {
  if (dataController == nullptr || signalsController == nullptr)
    throw std::logic_error("HudView '" + name() + "' was not injected");
  // A missing widget throws here, before anything has been subscribed.
  UpdateResourceWidgetValue(static_cast<double>(dataController->CurrentPlayerData().MoneyCount));
  signalsController->onNeedToChangeHudState.Add(&Widget(), &ResourceWidgetView::ChangeHudView);
  // Kept so that OnDestroy can tell whether the hub still exists before using its raw pointer.
  hubAlive_ = signalsController->LifetimeToken();
  isSubscribed_ = true;
}

void HudView::OnDestroy() {
  // At scene teardown the game scene's hub may be gone first.
  if (!isSubscribed_ || hubAlive_.expired() || resourceWidgetView == nullptr) return;
  // The subscriber is the widget, not this view, so removal needs the same widget pointer.
  signalsController->onNeedToChangeHudState.Remove(resourceWidgetView, &ResourceWidgetView::ChangeHudView);
  isSubscribed_ = false;
}

}  // namespace UI::Hud
