// The UI scene's start-up: when the scene starts it opens the main screen and, when the
// installed version is below the remote minimal version, the app-update window over it.
// Injected by the UI scene's context.
#pragma once

#include "engine/core/AuthoredData.h"
#include "engine/core/Component.h"
#include "ui/appupdate/AppVersionComparerService.h"
#include "ui/windows/ShowModalWindowCommand.h"
#include "ui/windows/ShowWindowCommand.h"

namespace UI::Windows {

class UiSceneController : public engine::Component {
 public:
  void Construct(ShowWindowCommandFactory& showWindowCommandFactory,
                 AppUpdate::AppVersionComparerService& versionComparerService,
                 ShowModalWindowCommandProvider& showModalWindowCommandProvider);
  void Start() override;

  static void Describe(engine::FieldList<UiSceneController>&) {}

 private:
  ShowWindowCommandFactory* showWindowCommandFactory_ = nullptr;
  AppUpdate::AppVersionComparerService* versionComparerService_ = nullptr;
  ShowModalWindowCommandProvider* showModalWindowCommandProvider_ = nullptr;
};

}  // namespace UI::Windows
