/*
 * Swaps a copy of the drawn item's template in under Root and turns Root over time. The view
 * pointer is paired with a lifetime token, because the copy can be destroyed from elsewhere, and
 * CurrentView hands the pointer out only while that token lives. DrawPreview clears the old view
 * before it makes a new one, so one view at most is tracked.
 */
#include "modules/shop/ItemPreviewDrawer.h"

#include <stdexcept>

#include "engine/core/Engine.h"

namespace VarnelCommon::Shop {
namespace {

void SetLayerRecursively(engine::Transform& t, int layer) {
  // A layer is set per object, so the whole subtree is walked.
  t.gameObject().SetLayer(layer);
  for (engine::Transform* child : t.children()) SetLayerRecursively(*child, layer);
}

}  // namespace

engine::GameObject* ItemPreviewDrawer::CurrentView() const {
  return _currentView != nullptr && !currentViewAlive_.expired() ? _currentView : nullptr;
}

void ItemPreviewDrawer::DrawPreview(std::shared_ptr<const IPreviewableItem> item) {
  // Items are compared by pointer, not by content.
  if (item != _currentItem) {
    Invalidate();
    if (item != nullptr && item->PreviewTemplate() != nullptr) {
      if (Root == nullptr) throw std::runtime_error("ItemPreviewDrawer '" + name() + "' has no Root");
      engine::GameObject& view = engine().Instantiate(*item->PreviewTemplate(), Root);
      view.transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
      SetLayerRecursively(view.transform(), Root->gameObject().layer());
      _currentView = &view;
      currentViewAlive_ = view.LifetimeToken();
    }
  }
  // Recorded last: if a missing Root throws above, the old item stays recorded and drawing the new
  // one again retries.
  _currentItem = std::move(item);
}

void ItemPreviewDrawer::Invalidate() {
  if (engine::GameObject* view = CurrentView()) {
    view->SetActive(false);  // gone from this frame's picture; destroyed at the frame's end
    engine().Destroy(*view);
  }
  _currentView = nullptr;
  currentViewAlive_.reset();
}

void ItemPreviewDrawer::Update() {
  if (Root == nullptr || turnSpeed == 0.0f) return;
  glm::vec3 angles = Root->localEulerAngles();
  // Scaled by frame time: 30 degrees per second over 0.1 s adds 3.
  angles.y += turnSpeed * engine().time().deltaTime();
  Root->SetLocalEulerAngles(angles);
}

}  // namespace VarnelCommon::Shop
