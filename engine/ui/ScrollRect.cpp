/*
 * Moves the content by drag, by coasting or by normalized position, and works out the shift that
 * brings it back over the viewport. Drag handlers move and clamp at once; LateUpdate then coasts
 * and clamps when no drag is active, samples the drag speed, and reports changes. The speed
 * sampled during the drag is what coasting starts from, so OnEndDrag leaves velocity_ alone.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"

namespace engine::ui {
namespace {

constexpr float kTolerance = 0.001f;  // pixels

bool SameRect(const Rect& a, const Rect& b) {
  return a.min == b.min && a.size == b.size;
}

}  // namespace

void ScrollRect::SetDecelerationRate(float rate) {
  decelerationRate_ = std::clamp(rate, 0.0f, 1.0f);
}

Rect ScrollRect::ViewRect() const {
  if (viewport_ != nullptr) return viewport_->worldRect();
  auto* own = dynamic_cast<const RectTransform*>(&transform());
  return own != nullptr ? own->worldRect() : Rect{};
}

Rect ScrollRect::ContentBox(const Rect& view) const {
  Rect box = content_->worldRect();
  glm::vec2 pivot = content_->pivot();
  for (int axis = 0; axis < 2; ++axis) {
    float excess = view.size[axis] - box.size[axis];
    if (excess <= 0.0f) continue;
    // The pivot point stays put: a 300-pixel content in a 500-pixel view with pivot 1 grows by 200
    // at its low edge only.
    box.min[axis] -= excess * pivot[axis];
    box.size[axis] = view.size[axis];
  }
  return box;
}

glm::vec2 ScrollRect::ClampOffset() const {
  glm::vec2 offset(0.0f);
  if (content_ == nullptr) return offset;
  Rect view = ViewRect();
  Rect box = ContentBox(view);
  for (int axis = 0; axis < 2; ++axis) {
    if (!IsAxisEnabled(axis)) continue;
    // The box is at least as large as the view, so a gap can open at one edge only. With the view
    // at 0..100 and the box at 10..210, this is -10 and the content moves down by 10.
    float tooHigh = view.min[axis] - box.min[axis];     // negative: a gap at the low edge
    float tooLow = view.max()[axis] - box.max()[axis];  // positive: a gap at the high edge
    if (tooHigh < -kTolerance)
      offset[axis] = tooHigh;
    else if (tooLow > kTolerance)
      offset[axis] = tooLow;
  }
  return offset;
}

void ScrollRect::MoveContent(glm::vec2 delta) {
  if (content_ == nullptr || delta == glm::vec2(0.0f)) return;
  content_->SetPosition(content_->position() + glm::vec3(delta, 0.0f));
}

glm::vec2 ScrollRect::normalizedPosition() const {
  glm::vec2 out(0.0f);
  if (content_ == nullptr) return out;
  Rect view = ViewRect();
  Rect box = ContentBox(view);
  for (int axis = 0; axis < 2; ++axis) {
    float hidden = box.size[axis] - view.size[axis];
    // With a view of 100 and content of 300, 200 is hidden; a content edge 50 below the view's
    // reads 50 / 200 = 0.25. The tolerance avoids dividing by almost nothing.
    if (hidden > kTolerance) out[axis] = (view.min[axis] - box.min[axis]) / hidden;
  }
  return out;
}

void ScrollRect::SetNormalizedPosition(glm::vec2 position) {
  SetNormalizedAxis(0, position.x);
  SetNormalizedAxis(1, position.y);
}

void ScrollRect::SetNormalizedAxis(int axis, float value) {
  if (content_ == nullptr) return;
  Rect view = ViewRect();
  Rect box = ContentBox(view);
  float hidden = box.size[axis] - view.size[axis];
  if (hidden <= kTolerance) return;
  // Inverse of normalizedPosition: 0.25 of 200 hidden pixels puts the content's low edge 50 below
  // the view's.
  float wantedMin = view.min[axis] - std::clamp(value, 0.0f, 1.0f) * hidden;
  glm::vec2 delta(0.0f);
  delta[axis] = wantedMin - box.min[axis];
  MoveContent(delta);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& /*data*/) {
  velocity_ = glm::vec2(0.0f);  // a touch stops the coasting
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
  if (content_ == nullptr || !isActiveAndEnabled()) return;
  velocity_ = glm::vec2(0.0f);
  isDragging_ = true;
  dragStartPointer_ = data.position;
  dragStartContent_ = glm::vec2(content_->position());
}

void ScrollRect::OnDrag(PointerEventData& data) {
  if (!isDragging_ || content_ == nullptr || !isActiveAndEnabled()) return;
  glm::vec2 current(content_->position());
  // Measured from the drag's start rather than added up from deltas, so after overshooting an edge
  // the content stays there until the pointer has come back by the overshoot.
  glm::vec2 wanted = dragStartContent_ + (data.position - dragStartPointer_);
  if (!horizontal_) wanted.x = current.x;
  if (!vertical_) wanted.y = current.y;
  MoveContent(wanted - current);
  MoveContent(ClampOffset());
}

void ScrollRect::OnEndDrag(PointerEventData& /*data*/) {
  isDragging_ = false;
}

void ScrollRect::OnDisable() {
  // Later OnDrag calls are ignored until a new drag begins.
  isDragging_ = false;
  velocity_ = glm::vec2(0.0f);
}

void ScrollRect::LateUpdate() {
  if (content_ == nullptr) return;
  float dt = engine().time().unscaledDeltaTime();
  if (!isDragging_) {
    if (inertia_ && velocity_ != glm::vec2(0.0f) && dt > 0.0f) {
      glm::vec2 step(0.0f);
      for (int axis = 0; axis < 2; ++axis) {
        if (!IsAxisEnabled(axis)) {
          velocity_[axis] = 0.0f;
          continue;
        }
        // The power makes slowing independent of frame rate: at 0.135, half a second takes 1000 to
        // about 367, and another half to 135.
        velocity_[axis] *= std::pow(decelerationRate_, dt);
        // Decay alone would approach zero without stopping, so speeds under one pixel per second
        // are cut off.
        if (std::abs(velocity_[axis]) < 1.0f) velocity_[axis] = 0.0f;
        step[axis] = velocity_[axis] * dt;
      }
      MoveContent(step);
    }
    if (!inertia_) velocity_ = glm::vec2(0.0f);
    // Clamped on every frame, so content moved or resized by code comes back into view.
    glm::vec2 offset = ClampOffset();
    for (int axis = 0; axis < 2; ++axis)
      if (offset[axis] != 0.0f) velocity_[axis] = 0.0f;  // stopped by the edge
    MoveContent(offset);
  }

  glm::vec2 position(content_->position());
  Rect view = ViewRect();
  Rect contentRect = content_->worldRect();
  bool isChanged = false;
  if (hasPrevious_) {
    if (isDragging_ && inertia_ && dt > 0.0f) {
      glm::vec2 frameVelocity = (position - previousContent_) / dt;
      // Smooths the sampled speed: at dt 0.02 it moves 20% of the way, from 0 to 100 for a frame
      // speed of 500. Holding still before release therefore lets it fade.
      velocity_ += (frameVelocity - velocity_) * std::min(1.0f, dt * 10.0f);
    }
    isChanged = position != previousContent_ || !SameRect(view, previousView_) ||
                !SameRect(contentRect, previousContentRect_);
  }
  hasPrevious_ = true;
  previousContent_ = position;
  previousView_ = view;
  previousContentRect_ = contentRect;
  // Raised after the state is stored, so a move made by a handler is noticed in the next
  // LateUpdate.
  if (isChanged) onValueChanged.Invoke(normalizedPosition());
}

}  // namespace engine::ui
