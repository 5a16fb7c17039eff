// Binds the vibration switch, made as soon as its context starts. The context must see the
// platform's preferences store and haptics (the program binds both into the project context).
#pragma once

#include "engine/contexts/MonoInstaller.h"
#include "engine/core/AuthoredData.h"

namespace VarnelCommon::Vibration {

class VibrationInstaller : public engine::contexts::MonoInstaller {
 public:
  void InstallBindings(engine::di::Context& context) override;
};

}  // namespace VarnelCommon::Vibration
