// Saved record of the rate prompt: whether the player has rated the game. Once true it stays
// true, and the prompt never shows again. Written to "RateUsData.sav" as {"wasRated": bool}.
#pragma once

#include "persistence/SaveableBase.h"

namespace VarnelCommon::RateUs {

class RateUsData : public SaveSystem::SaveableBase {
 public:
  bool WasRated() const { return wasRated; }
  void MarkRated() { wasRated = true; }

  // Not rated.
  void InitDefaultData() override { wasRated = false; }

  static void Describe(engine::json::Members<RateUsData>& members);

 private:
  bool wasRated = false;

  SAVEABLE_RECORD(RateUsData)
};

}  // namespace VarnelCommon::RateUs
