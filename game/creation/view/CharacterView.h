// A customer: walks in (trigger "Start" on both animators, then `cameTime` later says it
// has come) and walks out (after `hatFallingDelay` the "Finish" triggers, then
// `invokeCharacterLeavedTime` later says it has left). The times are fixed, not authored.
#pragma once

#include "engine/anim/Animator.h"
#include "engine/async/Routine.h"
#include "engine/core/AuthoredData.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace Game::View {

class CharacterView : public engine::Component {
 public:
  void StartLevel();
  // Walks out; nothing in the game calls it (the sequence starts WalkOut itself).
  void FinishLevel();
  engine::Routine WalkIn();
  engine::Routine WalkOut();

  engine::Event<> onCharacterCame;
  engine::Event<> onCharacterLeave;

  engine::anim::Animator* rootAnimator = nullptr;
  engine::anim::Animator* characterAnimator = nullptr;
  float cameTime = 6.0f;                   // seconds
  float hatFallingDelay = 1.0f;            // seconds
  float invokeCharacterLeavedTime = 8.0f;  // seconds

  static void Describe(engine::FieldList<CharacterView>& f) {
    f.Add("rootAnimator", &CharacterView::rootAnimator)
        .Add("characterAnimator", &CharacterView::characterAnimator);
  }

 private:
  static void Trigger(engine::anim::Animator* animator, const char* name);
};

}  // namespace Game::View
