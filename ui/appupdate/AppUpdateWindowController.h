// The app-update window's controller: the update button opens the store page through the
// platform's link opener. The window stays open; it has no close action.
#pragma once

#include "engine/di/Deps.h"
#include "engine/di/Lifecycle.h"
#include "engine/platform/LinkOpener.h"
#include "ui/appupdate/AppUpdateWindowView.h"
#include "ui/appupdate/AppVersionComparerSettings.h"
#include "ui/windows/BaseWindowController.h"

namespace UI::AppUpdate {

class AppUpdateWindowController : public Windows::BaseWindowController,
                                  public engine::di::IInitializable,
                                  public engine::di::IDisposable {
 public:
  using Deps = engine::di::Deps<AppUpdateWindowView, AppVersionComparerSettings, engine::LinkOpener>;
  AppUpdateWindowController(AppUpdateWindowView& windowView,
                            const AppVersionComparerSettings& versionComparerSettings,
                            engine::LinkOpener& linkOpener)
      : BaseWindowController(windowView),
        windowView_(windowView),
        versionComparerSettings_(versionComparerSettings),
        linkOpener_(linkOpener) {}

  void Initialize() override {
    windowView_.UpdateApplication.Add(this, &AppUpdateWindowController::OnUpdateApplication);
  }
  void Dispose() override {
    windowView_.UpdateApplication.Remove(this, &AppUpdateWindowController::OnUpdateApplication);
  }

  // Opens the store page (AndroidStoreUrl); a refused link is the opener's error line.
  void OnUpdateApplication() { linkOpener_.Open(versionComparerSettings_.GetStoreUrl()); }

 private:
  AppUpdateWindowView& windowView_;
  const AppVersionComparerSettings& versionComparerSettings_;
  engine::LinkOpener& linkOpener_;
};

}  // namespace UI::AppUpdate
