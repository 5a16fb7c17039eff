// Small helpers the step views share: raising an event only when it has handlers.
// Not API outside the step views.
#pragma once

#include "engine/core/Event.h"

namespace Game::View::detail {

template <class... Args>
void Raise(engine::Event<Args...>& event, Args... args) {
  if (!event.IsEmpty()) event.Invoke(args...);
}

}  // namespace Game::View::detail
