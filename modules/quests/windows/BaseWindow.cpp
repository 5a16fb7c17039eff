/*
 * Switches the panel on and off around its animations, running each as a coroutine nobody has to
 * await; without an animator the panel changes at once.
 */
#include "modules/quests/windows/BaseWindow.h"

#include <exception>
#include <memory>

#include "app/common/EngineExtensions.h"
#include "engine/async/RoutineScheduler.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace VarnelCommon::Quest::Scripts {

using Common::Extensions::EngineExtensions;

void BaseWindow::Run(engine::Task<void> task) {
  engine().routines().Forget(std::move(task));
}

void BaseWindow::Show() {
  if (Root != nullptr) Root->SetActive(true);
  Run(PlayAppear());
}

engine::Task<void> BaseWindow::PlayAppear() {
  if (Animator == nullptr) co_return;
  co_await EngineExtensions::PlayAwaitable(*Animator, "Appear");
}

void BaseWindow::Hide() {
  Run(HideAwaitable());
}

engine::Task<void> BaseWindow::HideAwaitable() {
  std::weak_ptr<const void> alive = LifetimeToken();
  // The error text is kept until the lifetime check has passed, because logging it needs this
  // object's name. Catching here lets the panel still be deactivated after a failed animation.
  std::string failure;
  if (Animator != nullptr) {
    try {
      co_await EngineExtensions::PlayAwaitable(*Animator, "Disappear");
    } catch (const std::exception& error) {
      failure = error.what();
    }
  }
  if (alive.expired()) co_return;
  if (!failure.empty()) engine::Log::Error(gameObject().name() + ": " + failure);
  if (Root != nullptr) Root->SetActive(false);
}

}  // namespace VarnelCommon::Quest::Scripts
