// The ten game signals of the hub, with their stable integer values.
#pragma once

namespace Game::Controllers {

enum class SignalType : int {
  CreationStarted = 0,
  CreationFinished = 1,
  StepFinished = 2,
  StepProgressBarUpdate = 3,
  CharacterComing = 4,
  CharacterLeaved = 5,
  StepSwitchFinished = 6,
  TradeFinished = 7,
  SwitchHudState = 8,
  LevelDataLoaded = 9,
};

// The member name ("StepFinished"); "Unknown" for values outside the enum.
const char* SignalName(SignalType type);

}  // namespace Game::Controllers
