// Interfaces a component implements to receive pointer events from the event system.
// An event goes to the nearest object, from the raycast hit up through its ancestors,
// with an active and enabled component implementing the interface; every such component
// on that object receives it. Depends on nothing but PointerEventData.
#pragma once

#include "engine/ui/PointerEventData.h"

namespace engine::ui {

class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& data) = 0;
};

// Sent to the object resolved at the press, wherever the pointer is released.
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& data) = 0;
};

// Sent when press and release resolve to the same object and no drag happened in between.
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& data) = 0;
};

// Sent at the press to the object that would receive drags (stop inertia, opt out of the
// drag threshold).
class IInitializePotentialDragHandler {
 public:
  virtual ~IInitializePotentialDragHandler() = default;
  virtual void OnInitializePotentialDrag(PointerEventData& data) = 0;
};

// The drag target is the nearest object with an IDragHandler; begin and end drag go to
// that same object.
class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& data) = 0;
};

class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& data) = 0;
};

class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& data) = 0;
};

// A graphic that may stop the pointer (Image; later Text). Hit inside its RectTransform's
// world rectangle when active, enabled and this returns true.
class IRaycastTarget {
 public:
  virtual ~IRaycastTarget() = default;
  virtual bool IsRaycastTarget() const = 0;
};

}  // namespace engine::ui
