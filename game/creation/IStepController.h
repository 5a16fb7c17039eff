// The contract of one creation step: StartStep takes over the hat and the player's input;
// the step reports progress (0 to 1) and raises StepFinished exactly once per start.
#pragma once

namespace Game::View {
class HatView;
}

namespace Game::Controllers {

class IStepController {
 public:
  virtual ~IStepController() = default;
  virtual void StartStep(View::HatView& hat) = 0;
  virtual void UpdateProgressBar(float progress) = 0;
  virtual void FinishStep() = 0;
  virtual void Subscribe() = 0;
  virtual void Unsubscribe() = 0;
};

}  // namespace Game::Controllers
