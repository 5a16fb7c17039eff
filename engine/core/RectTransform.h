// The transform of a UI element: a rectangle placed by anchors in its parent's rectangle.
// World positions of UI elements are screen pixels (origin bottom-left, y up). A rectangle
// whose parent is not a rectangle (a canvas root) is sized by its own sizeDelta.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Transform.h"

namespace engine {

struct Rect {
  glm::vec2 min{0.0f};
  glm::vec2 size{0.0f};
  glm::vec2 max() const { return min + size; }
  glm::vec2 center() const { return min + size * 0.5f; }
  bool Contains(glm::vec2 p) const {
    return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y;
  }
};

class RectTransform : public Transform {
 public:
  // Its local position follows its parent's rectangle, so its matrices are not kept.
  RectTransform() { SetMatrixUncached(); }

  glm::vec2 anchorMin() const { return anchorMin_; }
  void SetAnchorMin(glm::vec2 a) { anchorMin_ = a; }
  glm::vec2 anchorMax() const { return anchorMax_; }
  void SetAnchorMax(glm::vec2 a) { anchorMax_ = a; }
  glm::vec2 pivot() const { return pivot_; }
  void SetPivot(glm::vec2 p) { pivot_ = p; }
  // Offset of the pivot from the anchors' reference point, in pixels.
  glm::vec2 anchoredPosition() const { return anchoredPosition_; }
  void SetAnchoredPosition(glm::vec2 p) { anchoredPosition_ = p; }
  // Size beyond the anchors' span, in pixels (the size itself when both anchors coincide).
  glm::vec2 sizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(glm::vec2 s) { sizeDelta_ = s; }
  // Sets the size along both axes keeping the anchors (sizeDelta adjusted).
  void SetSize(glm::vec2 size);

  // The rectangle in local space, relative to the pivot.
  Rect rect() const;
  // The rectangle on screen (ignores rotation; scale applied).
  Rect worldRect() const;

  glm::vec3 localPosition() const override;
  void SetLocalPosition(glm::vec3 p) override;

 private:
  glm::vec2 ParentSize() const;
  glm::vec2 AnchorReference() const;  // pivot reference in the parent's local space

  glm::vec2 anchorMin_{0.5f};
  glm::vec2 anchorMax_{0.5f};
  glm::vec2 pivot_{0.5f};
  glm::vec2 anchoredPosition_{0.0f};
  glm::vec2 sizeDelta_{100.0f};
  float z_ = 0.0f;
};

}  // namespace engine
