// Tuning of the one-finger input: how far a finger must move per frame to count as a drag,
// and how long it must rest to count as a hold. Authored as a settings object.
#pragma once

#include "engine/core/AuthoredData.h"

namespace VarnelCommon::PlayerInput {

class PlayerInputSettings : public engine::SettingsObject {
 public:
  float moveThreshold = 0.01f;  // fraction of the screen size per frame
  float holdDelay = 0.2f;       // seconds of stillness before holds start

  float MoveThreshold() const { return moveThreshold; }
  float HoldDelay() const { return holdDelay; }

  static void Describe(engine::FieldList<PlayerInputSettings>& f) {
    f.Add("moveThreshold", &PlayerInputSettings::moveThreshold)
        .Add("holdDelay", &PlayerInputSettings::holdDelay);
  }
};

}  // namespace VarnelCommon::PlayerInput
