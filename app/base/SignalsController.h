// The game's signal hub: parts of the game announce what happened here and whoever cares
// subscribes on the public fields. Every invocation is guarded: a failing handler (or an
// invocation with nobody subscribed) becomes one error line with the field's prefix and
// stops the rest of that invocation only. Each raised signal is written to the trace.
#pragma once

#include "app/base/SignalType.h"
#include "engine/core/Event.h"
#include "engine/core/Lifetime.h"

namespace Game::Controllers {

// Its lifetime token lets scene components that outlive it (at scene teardown) tell that it
// is gone before they detach.
class SignalsController : public engine::Lifetime {
 public:
  engine::Event<> onCharacterComing;
  engine::Event<> onCharacterLeaved;
  engine::Event<> onStartCreation;
  engine::Event<> onFinishCreation;
  engine::Event<> onFinishStep;
  engine::Event<> onStepSwitchFinished;
  engine::Event<> onTradeFinished;
  engine::Event<bool> onNeedToChangeHudState;  // HUD shown
  engine::Event<float> onStepProgressUpdate;   // the step's progress
  engine::Event<int> onLevelDataLoaded;        // the player's level index

  // Signals without a value; the others are ignored.
  void InvokeSignal(SignalType type);
  // SwitchHudState only.
  void InvokeSignal(SignalType type, bool state);
  // StepProgressBarUpdate only.
  void InvokeSignal(SignalType type, float value);
  // LevelDataLoaded only.
  void InvokeSignal(SignalType type, int value);
};

}  // namespace Game::Controllers
