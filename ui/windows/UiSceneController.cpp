#include "ui/windows/UiSceneController.h"

#include "engine/core/Log.h"
#include "ui/mainscreen/MainScreenWindowController.h"

namespace UI::Windows {

void UiSceneController::Construct(ShowWindowCommandFactory& showWindowCommandFactory,
                                  ShowModalWindowCommandProvider& showModalWindowCommandProvider) {
  showWindowCommandFactory_ = &showWindowCommandFactory;
  showModalWindowCommandProvider_ = &showModalWindowCommandProvider;
}

void UiSceneController::Start() {
  if (showWindowCommandFactory_ == nullptr) {
    engine::Log::Error("UiSceneController: started without its context's injection; no window is opened");
    return;
  }
  showWindowCommandFactory_->Create()->Execute<MainScreen::MainScreenWindowController>();
}

}  // namespace UI::Windows
