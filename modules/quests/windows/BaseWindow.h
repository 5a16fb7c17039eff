// Base of the quest module's two windows (apart from the game's window system): shows and
// hides its panel with the window animator's "Appear" and "Disappear" states.
#pragma once

#include <string>

#include "engine/anim/Animator.h"
#include "engine/async/Task.h"
#include "engine/core/AuthoredData.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace VarnelCommon::Quest::Scripts {

class BaseWindow : public engine::Component {
 public:
  // Activates the panel and plays "Appear"; callers do not wait.
  virtual void Show();
  // Plays "Disappear", then deactivates the panel; callers do not wait.
  virtual void Hide();
  // As Hide, completing once the panel is inactive. A missing clip is an error line and the
  // panel is still hidden, so a window can always be closed.
  virtual engine::Task<void> HideAwaitable();

  bool IsPassive() const override { return true; }

  static void Describe(engine::FieldList<BaseWindow>& f) {
    f.Add("Animator", &BaseWindow::Animator).Add("Root", &BaseWindow::Root);
  }

  engine::anim::Animator* Animator = nullptr;
  engine::GameObject* Root = nullptr;

 protected:
  // Runs a window task without an awaiter; its failure becomes an error line.
  void Run(engine::Task<void> task);

 private:
  engine::Task<void> PlayAppear();
};

}  // namespace VarnelCommon::Quest::Scripts
