// The app-update window's view: an authored notice with one button that raises
// UpdateApplication. The window has no way to close itself.
#pragma once

#include <memory>

#include "engine/core/AuthoredData.h"
#include "engine/core/Event.h"
#include "engine/ui/Button.h"
#include "ui/windows/BaseWindowView.h"

namespace UI::AppUpdate {

class AppUpdateWindowView : public Windows::BaseWindowView {
 public:
  AppUpdateWindowView() {
    UpdateApplication.Add([] {});
  }

  void Awake() override;
  void OnDestroy() override;

  static void Describe(engine::FieldList<AppUpdateWindowView>& f) {
    f.Add("updateButton", &AppUpdateWindowView::updateButton);
  }

  engine::ui::Button* updateButton = nullptr;
  engine::Event<> UpdateApplication;

 private:
  void RaiseUpdateApplication() { UpdateApplication.Invoke(); }

  std::weak_ptr<const void> updateAlive_;  // the button listened to, for OnDestroy
};

}  // namespace UI::AppUpdate
