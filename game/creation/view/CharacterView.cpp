/*
 * Fires the walk triggers and raises the matching events after fixed waits, without asking the
 * animators whether their clips have ended.
 */
#include "game/creation/view/CharacterView.h"

namespace Game::View {

void CharacterView::Trigger(engine::anim::Animator* animator, const char* name) {
  if (animator != nullptr) animator->SetTrigger(name);
}

void CharacterView::StartLevel() {
  Trigger(characterAnimator, "Start");
  Trigger(rootAnimator, "Start");
  StartRoutine(WalkIn());
}

void CharacterView::FinishLevel() {
  StartRoutine(WalkOut());
}

engine::Routine CharacterView::WalkIn() {
  co_await engine::Seconds{cameTime};
  onCharacterCame.Invoke();
}

engine::Routine CharacterView::WalkOut() {
  co_await engine::Seconds{hatFallingDelay};
  Trigger(characterAnimator, "Finish");
  Trigger(rootAnimator, "Finish");
  // Counted from the "Finish" triggers: onCharacterLeave comes 1 + 8 = 9 seconds after WalkOut
  // begins.
  co_await engine::Seconds{invokeCharacterLeavedTime};
  onCharacterLeave.Invoke();
}

}  // namespace Game::View
