// The 3D preview of the selected good: a copy of the good's preview template placed under
// Root, replaced when another good is drawn. The stage's camera (optional) is what the shop
// view shows on its preview image; Root turns slowly so the model shows all sides.
#pragma once

#include <memory>

#include "engine/core/AuthoredData.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "modules/shop/ShopItems.h"

namespace VarnelCommon::Shop {

class ItemPreviewDrawer : public engine::Component {
 public:
  // Shows `item`'s preview unless it is the one shown already; null shows nothing.
  void DrawPreview(std::shared_ptr<const IPreviewableItem> item);
  // Destroys the preview model; the item drawn last is kept.
  void Invalidate();
  void Destroy() { Invalidate(); }

  engine::GameObject* CurrentView() const;
  const std::shared_ptr<const IPreviewableItem>& CurrentItem() const { return _currentItem; }

  void Update() override;

  static void Describe(engine::FieldList<ItemPreviewDrawer>& f) {
    f.Add("Root", &ItemPreviewDrawer::Root)
        .Add("previewCamera", &ItemPreviewDrawer::previewCamera)
        .Add("turnSpeed", &ItemPreviewDrawer::turnSpeed);
  }

  engine::Transform* Root = nullptr;  // where previews are placed; their layer is Root's
  engine::Camera* previewCamera = nullptr;
  float turnSpeed = 0.0f;  // degrees per second about Root's up axis

 private:
  engine::GameObject* _currentView = nullptr;
  std::weak_ptr<const void> currentViewAlive_;
  std::shared_ptr<const IPreviewableItem> _currentItem;
};

}  // namespace VarnelCommon::Shop
