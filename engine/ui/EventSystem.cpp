#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <typeindex>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/UiRaycast.h"

namespace engine::ui {
namespace {

// Event systems attached to a live engine; a handful at most.
std::vector<EventSystem*>& Attached() {
  static std::vector<EventSystem*> systems;
  return systems;
}

template <class Handler>
bool Handles(const Component& component) {
  return dynamic_cast<const Handler*>(&component) != nullptr && component.isActiveAndEnabled();
}

// `start` or its nearest ancestor with an active, enabled Handler; null if none.
template <class Handler>
GameObject* FindHandler(GameObject* start) {
  for (GameObject* object = start; object != nullptr;) {
    for (const auto& component : object->components())
      if (Handles<Handler>(*component)) return object;
    Transform* parent = object->transform().parent();
    object = parent != nullptr ? &parent->gameObject() : nullptr;
  }
  return nullptr;
}

std::string TypeNameOf(Engine& engine, const Component& component) {
  const ComponentType* type = engine.types().FindComponent(std::type_index(typeid(component)));
  return type != nullptr ? type->name : "UI handler";
}

// Calls `method` on every active, enabled Handler of `target`; a throwing handler is an
// error line and the others still run.
template <class Handler>
void Send(Engine& engine, GameObject* target, PointerEventData& data,
          void (Handler::*method)(PointerEventData&), const char* what) {
  if (target == nullptr) return;
  std::vector<Component*> handlers;
  for (const auto& component : target->components())
    if (Handles<Handler>(*component)) handlers.push_back(component.get());
  for (Component* component : handlers) {
    if (!component->isActiveAndEnabled()) continue;  // switched off by an earlier handler
    data.isUsed = false;
    try {
      (dynamic_cast<Handler&>(*component).*method)(data);
    } catch (const std::exception& e) {
      Log::Error(TypeNameOf(engine, *component) + "." + what + " on '" + component->name() +
                 "': " + e.what());
    }
  }
}

}  // namespace

EventSystem::EventSystem(Engine& engine) : engine_(&engine) {
  if (Of(engine) != nullptr) throw std::logic_error("this engine already has an EventSystem");
  Attached().push_back(this);
  tickHandler_ = engine.onInput.Add([this] { Process(); });
  shutdownHandler_ = engine.onShutdown.Add([this] { Detach(); });
}

EventSystem::~EventSystem() {
  Detach();
}

void EventSystem::Detach() {
  if (!isAttached_) return;
  isAttached_ = false;
  std::erase(Attached(), this);
  engine_->onInput.Remove(tickHandler_);
  engine_->onShutdown.Remove(shutdownHandler_);
}

EventSystem* EventSystem::Of(const Engine& engine) {
  for (EventSystem* s : Attached())
    if (s->engine_ == &engine) return s;
  return nullptr;
}

EventSystem::Target EventSystem::Remember(GameObject* object) {
  Target target;
  if (object != nullptr) {
    target.object = object;
    target.alive = object->LifetimeToken();
  }
  return target;
}

bool EventSystem::IsPointerOverUi() {
  Process();
  return isOverUi_;
}

bool EventSystem::IsPointerOverUi(glm::vec2 screen) const {
  return RaycastUi(*engine_, screen) != nullptr;
}

void EventSystem::Process() {
  if (!isAttached_ || engine_->frameIndex() == processedFrame_) return;
  processedFrame_ = engine_->frameIndex();
  Canvas::ForceUpdateCanvases(*engine_);
  isOverUi_ = false;
  isOverUiKnown_ = false;

  // Handlers cannot change the input state, but a copy keeps the walk independent of it.
  const std::vector<Touch> touches = engine_->input().touches();
  auto find = [&](int id) -> const Touch* {
    for (const Touch& t : touches)
      if (t.fingerId == id) return &t;
    return nullptr;
  };
  auto isKnown = [&](int id) {
    return std::find(knownFingers_.begin(), knownFingers_.end(), id) != knownFingers_.end();
  };
  auto hasEnded = [](const Touch& t) {
    return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
  };

  if (isPressed_) {
    const Touch* touch = find(data_.pointerId);
    if (touch == nullptr) {
      Release(data_.position, true);  // vanished without ending
    } else if (touch->phase == TouchPhase::Began) {
      Release(data_.position, false);  // lifted and pressed again within the frame
    } else {
      Move(touch->position);
      if (hasEnded(*touch)) Release(touch->position, touch->phase == TouchPhase::Canceled);
    }
  }
  if (!isPressed_) {
    for (const Touch& touch : touches) {
      // New: went down this frame, or went down and up within it (never seen before).
      bool isNew = touch.phase == TouchPhase::Began || (hasEnded(touch) && !isKnown(touch.fingerId));
      if (!isNew) continue;
      // A touch that is new to the input carries its whole movement of this frame in its delta.
      bool isRepressed = touch.phase == TouchPhase::Began && isKnown(touch.fingerId);
      glm::vec2 start = isRepressed ? touch.position : touch.position - touch.deltaPosition;
      Press(touch.fingerId, start);
      Move(touch.position);
      if (hasEnded(touch)) Release(touch.position, touch.phase == TouchPhase::Canceled);
      break;
    }
  }
  // A pointer held still: the UI under it may have changed since it last moved.
  if (isPressed_ && !isOverUiKnown_) isOverUi_ = RaycastUi(*engine_, data_.position) != nullptr;

  // Ended touches are gone next frame; a touch with their id then is a new one.
  knownFingers_.clear();
  for (const Touch& t : touches)
    if (!hasEnded(t)) knownFingers_.push_back(t.fingerId);
}

void EventSystem::Press(int fingerId, glm::vec2 position) {
  data_ = PointerEventData{};
  data_.pointerId = fingerId;
  data_.position = position;
  data_.pressPosition = position;
  GameObject* hit = RaycastUi(*engine_, position);
  pressHit_ = Remember(hit);
  data_.pressTarget = hit;
  data_.currentTarget = hit;
  isOverUi_ = hit != nullptr;
  isOverUiKnown_ = true;
  isPressed_ = true;
  isEligibleForClick_ = true;

  // Every target is resolved before any handler runs, so a handler that changes the UI
  // does not change where this press goes.
  GameObject* down = FindHandler<IPointerDownHandler>(hit);
  upTarget_ = Remember(FindHandler<IPointerUpHandler>(hit));
  clickTarget_ = Remember(FindHandler<IPointerClickHandler>(hit));
  dragTarget_ = Remember(FindHandler<IDragHandler>(hit));
  Send(*engine_, down, data_, &IPointerDownHandler::OnPointerDown, "OnPointerDown");
  Send(*engine_, dragTarget_.get(), data_, &IInitializePotentialDragHandler::OnInitializePotentialDrag,
       "OnInitializePotentialDrag");
}

void EventSystem::Move(glm::vec2 position) {
  if (position == data_.position) return;
  data_.delta = position - data_.position;
  data_.position = position;
  data_.pressTarget = pressHit_.get();
  data_.currentTarget = RaycastUi(*engine_, position);
  isOverUi_ = data_.currentTarget != nullptr;
  isOverUiKnown_ = true;
  GameObject* drag = dragTarget_.get();
  if (drag == nullptr) return;
  if (!data_.isDragging) {
    glm::vec2 moved = position - data_.pressPosition;
    if (data_.useDragThreshold && glm::dot(moved, moved) < dragThreshold_ * dragThreshold_) return;
    data_.isDragging = true;
    isEligibleForClick_ = false;
    Send(*engine_, drag, data_, &IBeginDragHandler::OnBeginDrag, "OnBeginDrag");
  }
  Send(*engine_, dragTarget_.get(), data_, &IDragHandler::OnDrag, "OnDrag");
}

void EventSystem::Release(glm::vec2 position, bool isCanceled) {
  Move(position);
  data_.delta = glm::vec2(0.0f);
  data_.pressTarget = pressHit_.get();
  data_.currentTarget = RaycastUi(*engine_, position);
  isOverUi_ = data_.currentTarget != nullptr;
  isOverUiKnown_ = true;
  isPressed_ = false;

  Send(*engine_, upTarget_.get(), data_, &IPointerUpHandler::OnPointerUp, "OnPointerUp");
  if (!isCanceled && isEligibleForClick_) {
    GameObject* click = FindHandler<IPointerClickHandler>(data_.currentTarget);
    if (click != nullptr && click == clickTarget_.get())
      Send(*engine_, click, data_, &IPointerClickHandler::OnPointerClick, "OnPointerClick");
  }
  if (data_.isDragging) Send(*engine_, dragTarget_.get(), data_, &IEndDragHandler::OnEndDrag, "OnEndDrag");
  data_.isDragging = false;
  pressHit_ = {};
  upTarget_ = {};
  clickTarget_ = {};
  dragTarget_ = {};
}

}  // namespace engine::ui
