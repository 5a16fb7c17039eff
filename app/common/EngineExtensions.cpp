#include "app/common/EngineExtensions.h"

#include "engine/core/GameObject.h"

namespace VarnelCommon::Common::Extensions {

void EngineExtensions::SetActive(engine::Transform& transform, bool active) {
  transform.gameObject().SetActive(active);
}

void EngineExtensions::SetParentWithResetPosition(engine::Transform& transform, engine::Transform* parent) {
  transform.SetParent(parent);
  transform.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  transform.SetLocalPosition(glm::vec3(0.0f));
  transform.SetLocalScale(glm::vec3(1.0f));
}

}  // namespace VarnelCommon::Common::Extensions
