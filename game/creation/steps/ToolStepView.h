// Base of the step views that work the hat with a tool (steaming, cutting, painting,
// forming): the authored tool and the calls that pass the finger's contact and the tool's
// visibility on to it. A view without a tool does nothing here.
#pragma once

#include "engine/core/AuthoredData.h"
#include "engine/core/Component.h"
#include "game/creation/tools/InstrumentView.h"

namespace Game::View {

class ToolStepView : public engine::Component {
 public:
  void StartInstrumentInteracting() {
    if (instrumentView != nullptr) instrumentView->StartInteracting();
  }
  void StopInstrumentInteracting() {
    if (instrumentView != nullptr) instrumentView->StopInteracting();
  }
  // True shows the tool, false hides it.
  void SetToolShown(bool isShown) {
    if (instrumentView == nullptr) return;
    if (isShown)
      instrumentView->Enable();
    else
      instrumentView->Disable();
  }

  static void Describe(engine::FieldList<ToolStepView>& f) { f.Add("instrumentView", &ToolStepView::instrumentView); }

  InstrumentView* instrumentView = nullptr;
};

}  // namespace Game::View
