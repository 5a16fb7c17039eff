/*
 * Gathers the enabled canvases that stand under no other enabled one, orders them front to back,
 * and searches each one's object tree until something is hit. HitIn does the walk and lets
 * IsTargetAt judge a single object. No state is kept between calls, so a result holds only for the
 * hierarchy as it stood.
 */
#include "engine/ui/UiRaycast.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RectMask.h"

namespace engine::ui {
namespace {

const RectTransform* RectOf(const GameObject& object) {
  return dynamic_cast<const RectTransform*>(&object.transform());
}

bool IsTargetAt(const GameObject& object, glm::vec2 screen) {
  const RectTransform* rect = RectOf(object);
  if (rect == nullptr) return false;
  for (const auto& component : object.components()) {
    auto* target = dynamic_cast<const IRaycastTarget*>(component.get());
    // The first enabled target decides for the object: all its components share one rectangle, so
    // a later one could not answer differently.
    if (target != nullptr && component->isActiveAndEnabled() && target->IsRaycastTarget())
      return rect->worldRect().Contains(screen);
  }
  return false;
}

// Depth-first from the front: the last child's subtree, ..., the first child's, then the
// object itself (drawn first, so behind its children).
GameObject* HitIn(GameObject& object, glm::vec2 screen) {
  if (!object.activeSelf()) return nullptr;
  auto* mask = object.GetComponent<RectMask>();
  // A mask cuts off the whole subtree at once, its own object included. On an object without a
  // RectTransform it clips nothing.
  if (mask != nullptr && mask->enabled()) {
    const RectTransform* rect = RectOf(object);
    if (rect != nullptr && !rect->worldRect().Contains(screen)) return nullptr;
  }
  const std::vector<Transform*>& children = object.transform().children();
  // Children are tried even when the point is outside this object's rectangle, since without a
  // mask they may reach beyond it.
  for (auto it = children.rbegin(); it != children.rend(); ++it)
    if (GameObject* hit = HitIn((*it)->gameObject(), screen)) return hit;
  return IsTargetAt(object, screen) ? &object : nullptr;
}

// Looks at every ancestor, not just the parent; a disabled canvas on the way does not count.
bool HasCanvasAbove(const Canvas& canvas) {
  for (Transform* t = canvas.transform().parent(); t != nullptr; t = t->parent()) {
    auto* above = t->gameObject().GetComponent<Canvas>();
    if (above != nullptr && above->isActiveAndEnabled()) return true;
  }
  return false;
}

}  // namespace

GameObject* RaycastUi(const Engine& engine, glm::vec2 screen) {
  std::vector<Canvas*> roots;
  for (Canvas* canvas : Canvas::EnabledCanvases(engine))
    if (!HasCanvasAbove(*canvas)) roots.push_back(canvas);
  // Front first: higher sorting order, and among equals the one enabled later.
  std::reverse(roots.begin(), roots.end());
  // Must be stable to keep the reversed order among equals. Canvases enabled as A (order 0), B
  // (1), C (0) reverse to C, B, A and sort to B, C, A.
  std::stable_sort(roots.begin(), roots.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder() > b->sortingOrder(); });
  for (Canvas* canvas : roots)
    if (GameObject* hit = HitIn(canvas->gameObject(), screen)) return hit;
  return nullptr;
}

}  // namespace engine::ui
