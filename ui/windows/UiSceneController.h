// The UI scene's start-up: when the scene starts it opens the main screen. Injected by the
// UI scene's context.
#pragma once

#include "engine/core/AuthoredData.h"
#include "engine/core/Component.h"
#include "ui/windows/ShowModalWindowCommand.h"
#include "ui/windows/ShowWindowCommand.h"

namespace UI::Windows {

class UiSceneController : public engine::Component {
 public:
  void Construct(ShowWindowCommandFactory& showWindowCommandFactory,
                 ShowModalWindowCommandProvider& showModalWindowCommandProvider);
  void Start() override;

  static void Describe(engine::FieldList<UiSceneController>&) {}

 private:
  ShowWindowCommandFactory* showWindowCommandFactory_ = nullptr;
  // NOTE: opens the app-update prompt over the main screen once the version comparer and
  // that window exist.
  [[maybe_unused]] ShowModalWindowCommandProvider* showModalWindowCommandProvider_ = nullptr;
};

}  // namespace UI::Windows
