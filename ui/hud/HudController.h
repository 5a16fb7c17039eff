// The HUD's controller: passes every new coin count of the model to the view, and at start
// selects "coins" as the model's currency.
#pragma once

#include "engine/core/Lifetime.h"
#include "engine/di/Deps.h"
#include "engine/di/Lifecycle.h"
#include "ui/hud/HudModel.h"
#include "ui/hud/HudView.h"

namespace UI::Hud {

class HudController : public engine::di::IInitializable,
                      public engine::di::IDisposable,
                      public engine::Lifetime {
 public:
  using Deps = engine::di::Deps<HudView, HudModel>;
  HudController(HudView& hudView, HudModel& hudModel);

  void Initialize() override;
  void Dispose() override;
  void OnUpdateResource(double newCount);

 private:
  HudView& _hudView;
  HudModel& _hudModel;
};

}  // namespace UI::Hud
