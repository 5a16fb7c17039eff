/*
 * Binds each physics component class to the string name under which the given registry will know
 * it.
 */
#include "engine/physics/PhysicsTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/physics/KinematicBody.h"
#include "engine/physics/MeshCollider.h"

namespace engine {

void RegisterPhysicsTypes(TypeRegistry& types) {
  types.RegisterComponent<MeshCollider>("MeshCollider");
  types.RegisterComponent<KinematicBody>("KinematicBody");
}

}  // namespace engine
