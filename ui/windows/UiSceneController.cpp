/*
 * Construct stores the addresses of three injected services without owning them, so it has to run
 * before Start and the services must outlive this component. Start opens the main screen before
 * comparing versions, which puts the update window on top of it.
 */
#include "ui/windows/UiSceneController.h"

#include <stdexcept>

#include "engine/core/Log.h"
#include "ui/appupdate/AppUpdateWindowController.h"
#include "ui/mainscreen/MainScreenWindowController.h"

namespace UI::Windows {

void UiSceneController::Construct(ShowWindowCommandFactory& showWindowCommandFactory,
                                  AppUpdate::AppVersionComparerService& versionComparerService,
                                  ShowModalWindowCommandProvider& showModalWindowCommandProvider) {
  showWindowCommandFactory_ = &showWindowCommandFactory;
  versionComparerService_ = &versionComparerService;
  showModalWindowCommandProvider_ = &showModalWindowCommandProvider;
}

void UiSceneController::Start() {
  // Construct sets all three pointers together from references, so this one check covers the other
  // two as well.
  if (showWindowCommandFactory_ == nullptr) {
    engine::Log::Error("UiSceneController: started without its context's injection; no window is opened");
    return;
  }
  showWindowCommandFactory_->Create()->Execute<MainScreen::MainScreenWindowController>();
  bool isUpdateApp = false;
  try {
    // If this throws, isUpdateApp keeps its initial false and the modal step is skipped.
    isUpdateApp = versionComparerService_->IsUpdateApp();
  } catch (const std::invalid_argument& e) {
    // The main screen is already open; without a comparable version no update is asked for.
    engine::Log::Error(e.what());
  }
  if (isUpdateApp) showModalWindowCommandProvider_->Create()->Execute<AppUpdate::AppUpdateWindowController>();
}

}  // namespace UI::Windows
