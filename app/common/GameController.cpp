/*
 * Both callbacks save through the container given to Construct, and do nothing if none was given.
 */
#include "app/common/GameController.h"

namespace VarnelCommon::Common::Controller {

void GameController::OnApplicationFocus(bool hasFocus) {
  if (!hasFocus && _dataContainer != nullptr) _dataContainer->Save();
}

void GameController::OnDestroy() {
  if (_dataContainer != nullptr) _dataContainer->Save();
}

}  // namespace VarnelCommon::Common::Controller
