// Registers the animation types for authored content: the component "Animator" and the
// settings objects "AnimationClip" and "AnimatorController". The per-frame work needs an
// AnimatorSystem as well (see AnimatorSystem.h).
#pragma once

#include "engine/core/Fwd.h"

namespace engine::anim {
void RegisterAnimTypes(TypeRegistry& types);
}
