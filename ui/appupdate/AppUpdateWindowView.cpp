/*
 * Forwards the button's click to UpdateApplication, attaching in Awake and detaching in OnDestroy.
 */
#include "ui/appupdate/AppUpdateWindowView.h"

#include "engine/core/Log.h"

namespace UI::AppUpdate {

void AppUpdateWindowView::Awake() {
  if (updateButton == nullptr) {
    engine::Log::Error("AppUpdateWindowView: no updateButton; the store page cannot be opened");
    return;
  }
  updateButton->onClick.Add(this, &AppUpdateWindowView::RaiseUpdateApplication);
  // Without a button the token stays empty and counts as expired, so OnDestroy never touches the
  // null pointer.
  updateAlive_ = updateButton->LifetimeToken();
}

void AppUpdateWindowView::OnDestroy() {
  // At scene teardown the button may already be gone.
  if (!updateAlive_.expired())
    updateButton->onClick.Remove(this, &AppUpdateWindowView::RaiseUpdateApplication);
}

}  // namespace UI::AppUpdate
