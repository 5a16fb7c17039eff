// The shared package's save trigger: writes every record when the application loses focus
// and when this component is destroyed. The game saves through AppController instead.
#pragma once

#include "engine/core/Component.h"
#include "persistence/DataContainer.h"

namespace VarnelCommon::Common::Controller {

class GameController : public engine::Component {
 public:
  void Construct(VarnelCommon::SaveSystem::DataContainer& dataContainer) { _dataContainer = &dataContainer; }

  void OnApplicationFocus(bool hasFocus) override;
  void OnDestroy() override;

 private:
  VarnelCommon::SaveSystem::DataContainer* _dataContainer = nullptr;
};

}  // namespace VarnelCommon::Common::Controller
