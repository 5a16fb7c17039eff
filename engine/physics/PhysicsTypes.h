// Registers the physics types for authored content: the components "MeshCollider" and
// "KinematicBody".
#pragma once

#include "engine/core/Fwd.h"

namespace engine {

void RegisterPhysicsTypes(TypeRegistry& types);

}  // namespace engine
