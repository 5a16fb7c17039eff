#include "engine/anim/AnimTypes.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/TypeRegistry.h"

namespace engine::anim {

void RegisterAnimTypes(TypeRegistry& types) {
  types.RegisterComponent<Animator>("Animator");
  // Both settings types check their content after the fields, naming file and field.
  types.RegisterSettings<AnimationClip>("AnimationClip").read = &AnimationClip::Read;
  types.RegisterSettings<AnimatorController>("AnimatorController").read = &AnimatorController::Read;
}

}  // namespace engine::anim
