// A scroll view: dragging moves `content` inside `viewport` (this object's rectangle when
// none) along the enabled axes, always clamped so the content covers the viewport (content
// smaller than the viewport stays where its pivot puts it). Released with speed, the content
// coasts and slows by `decelerationRate` per second (inertia). Positions and velocity are
// screen pixels; time is unscaled, so scrolling works while the game is paused.
//
// normalizedPosition is (0, 0) with the content's left and bottom edges at the viewport's,
// (1, 1) with its right and top edges there; an axis whose content fits reads 0.
// onValueChanged carries normalizedPosition and is raised at most once per frame, from
// LateUpdate, when the content moved or either rectangle changed since the last frame.
// Content moved by code is clamped at the next LateUpdate.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/AuthoredData.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Fwd.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/EventHandlers.h"

namespace engine::ui {

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
 public:
  Event<glm::vec2> onValueChanged;

  RectTransform* content() const { return content_; }
  void SetContent(RectTransform* content) {
    content_ = content;
    hasPrevious_ = false;
  }
  // The visible area; this object's rectangle when none is set.
  RectTransform* viewport() const { return viewport_; }
  void SetViewport(RectTransform* viewport) { viewport_ = viewport; }
  bool horizontal() const { return horizontal_; }
  void SetHorizontal(bool enabled) { horizontal_ = enabled; }
  bool vertical() const { return vertical_; }
  void SetVertical(bool enabled) { vertical_ = enabled; }
  bool inertia() const { return inertia_; }
  void SetInertia(bool enabled) { inertia_ = enabled; }
  // Share of the speed left after one second of coasting (0..1).
  float decelerationRate() const { return decelerationRate_; }
  void SetDecelerationRate(float rate);

  glm::vec2 velocity() const { return velocity_; }  // pixels per second
  void SetVelocity(glm::vec2 velocity) { velocity_ = velocity; }
  void StopMovement() { velocity_ = glm::vec2(0.0f); }
  bool isDragging() const { return isDragging_; }

  glm::vec2 normalizedPosition() const;
  // Moves the content at once (each axis kept within 0..1); also for a disabled axis.
  void SetNormalizedPosition(glm::vec2 position);
  float horizontalNormalizedPosition() const { return normalizedPosition().x; }
  void SetHorizontalNormalizedPosition(float value) { SetNormalizedAxis(0, value); }
  float verticalNormalizedPosition() const { return normalizedPosition().y; }
  void SetVerticalNormalizedPosition(float value) { SetNormalizedAxis(1, value); }

  // Public so that a control whose drags should scroll this view can pass them on.
  void OnInitializePotentialDrag(PointerEventData& data) override;
  void OnBeginDrag(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void OnEndDrag(PointerEventData& data) override;

  void OnEnable() override { hasPrevious_ = false; }
  void OnDisable() override;
  void LateUpdate() override;

  static void Describe(FieldList<ScrollRect>& f) {
    f.Add("content", &ScrollRect::content_)
        .Add("viewport", &ScrollRect::viewport_)
        .Add("horizontal", &ScrollRect::horizontal_)
        .Add("vertical", &ScrollRect::vertical_)
        .Add("inertia", &ScrollRect::inertia_)
        .Add("decelerationRate", &ScrollRect::decelerationRate_);
  }

 private:
  Rect ViewRect() const;
  // The content's rectangle, widened to the viewport's size around its pivot where smaller.
  Rect ContentBox(const Rect& view) const;
  // How far the content must move so that it covers the viewport on the enabled axes.
  glm::vec2 ClampOffset() const;
  void MoveContent(glm::vec2 delta);
  void SetNormalizedAxis(int axis, float value);
  bool IsAxisEnabled(int axis) const { return axis == 0 ? horizontal_ : vertical_; }

  RectTransform* content_ = nullptr;
  RectTransform* viewport_ = nullptr;
  bool horizontal_ = true;
  bool vertical_ = true;
  bool inertia_ = true;
  float decelerationRate_ = 0.135f;

  glm::vec2 velocity_{0.0f};
  bool isDragging_ = false;
  glm::vec2 dragStartPointer_{0.0f};
  glm::vec2 dragStartContent_{0.0f};
  // Last frame's state, to see motion and changes.
  bool hasPrevious_ = false;
  glm::vec2 previousContent_{0.0f};
  Rect previousView_;
  Rect previousContentRect_;
};

}  // namespace engine::ui
