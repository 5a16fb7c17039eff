#include "app/common/PersistentSceneObject.h"

#include "engine/core/Engine.h"

namespace VarnelCommon::Common {

// Awake passes the component's own scene object to the engine, not just the component.
void PersistentSceneObject::Awake() {
  engine().DontDestroyOnLoad(gameObject());
}

}  // namespace VarnelCommon::Common
