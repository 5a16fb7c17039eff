// Whether the player has sold a first hat, so that the first-hat guide is shown on a fresh
// profile only. Written to "GuideData.sav"; starts false.
#pragma once

#include "persistence/SaveableBase.h"

namespace Game::Data {

class GuideData : public VarnelCommon::SaveSystem::SaveableBase {
 public:
  bool IsFirstHatSold = false;

  static void Describe(engine::json::Members<GuideData>& members);

  SAVEABLE_RECORD(GuideData)
};

}  // namespace Game::Data
