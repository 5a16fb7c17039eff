// The no-ads window's controller: a tap closes the window, and the window below it (the
// restart window) shows again.
#pragma once

#include "engine/di/Deps.h"
#include "engine/di/Lifecycle.h"
#include "ui/noads/NoAdsWindowView.h"
#include "ui/windows/BaseWindowController.h"
#include "ui/windows/HideWindowCommand.h"

namespace UI::NoAds {

// Holds references only, so the view and the provider must outlive it. The view is kept a second
// time under its own type because Close is not part of the base view. Dispose touches that view,
// so it must run while the view still exists.
class NoAdsWindowController : public Windows::BaseWindowController,
                              public engine::di::IInitializable,
                              public engine::di::IDisposable {
 public:
  using Deps = engine::di::Deps<NoAdsWindowView, Windows::HideWindowCommandProvider>;
  NoAdsWindowController(NoAdsWindowView& windowView,
                        Windows::HideWindowCommandProvider& hideWindowCommandProvider)
      : BaseWindowController(windowView),
        windowView_(windowView),
        hideWindowCommandProvider_(hideWindowCommandProvider) {}

  void Initialize() override { windowView_.Close.Add(this, &NoAdsWindowController::WindowViewOnClose); }
  void Dispose() override { windowView_.Close.Remove(this, &NoAdsWindowController::WindowViewOnClose); }

  // The command lives until the end of this statement, so it is destroyed right after Execute
  // returns.
  void WindowViewOnClose() { hideWindowCommandProvider_.Create()->Execute(); }

 private:
  NoAdsWindowView& windowView_;
  Windows::HideWindowCommandProvider& hideWindowCommandProvider_;
};

}  // namespace UI::NoAds
