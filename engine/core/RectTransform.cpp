/*
 * Works out a rectangle's size and position on demand from anchors, pivot, offset and size delta.
 * Each query climbs through the parent rectangles and stops at a parent that is not one, which
 * counts as size zero.
 */
#include "engine/core/RectTransform.h"

namespace engine {

glm::vec2 RectTransform::ParentSize() const {
  auto* parentRect = dynamic_cast<const RectTransform*>(parent());
  return parentRect != nullptr ? parentRect->rect().size : glm::vec2(0.0f);
}

glm::vec2 RectTransform::AnchorReference() const {
  auto* parentRect = dynamic_cast<const RectTransform*>(parent());
  if (parentRect == nullptr) return glm::vec2(0.0f);
  Rect parentLocal = parentRect->rect();
  glm::vec2 anchorMinPos = parentLocal.min + anchorMin_ * parentLocal.size;
  glm::vec2 anchorMaxPos = parentLocal.min + anchorMax_ * parentLocal.size;
  return anchorMinPos + (anchorMaxPos - anchorMinPos) * pivot_;
}

// With anchors 0 and 1, a parent 200 wide and a sizeDelta of -20, the width is 1 * 200 - 20 = 180,
// and pivot 0.5 puts min at -90.
Rect RectTransform::rect() const {
  glm::vec2 size = (anchorMax_ - anchorMin_) * ParentSize() + sizeDelta_;
  return Rect{-pivot_ * size, size};
}

Rect RectTransform::worldRect() const {
  Rect local = rect();
  glm::vec3 a = TransformPoint(glm::vec3(local.min, 0.0f));
  glm::vec3 b = TransformPoint(glm::vec3(local.max(), 0.0f));
  // A negative scale swaps the corners, so they are sorted again.
  glm::vec2 lo = glm::min(glm::vec2(a), glm::vec2(b));
  glm::vec2 hi = glm::max(glm::vec2(a), glm::vec2(b));
  return Rect{lo, hi - lo};
}

void RectTransform::SetSize(glm::vec2 size) {
  sizeDelta_ = size - (anchorMax_ - anchorMin_) * ParentSize();
}

glm::vec3 RectTransform::localPosition() const {
  return glm::vec3(AnchorReference() + anchoredPosition_, z_);
}

void RectTransform::SetLocalPosition(glm::vec3 p) {
  anchoredPosition_ = glm::vec2(p) - AnchorReference();
  z_ = p.z;
}

}  // namespace engine
