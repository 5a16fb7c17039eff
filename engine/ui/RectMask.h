// Clips the UI below it to its own rectangle: the pointer reaches this object and its
// descendants only inside the rectangle (a scroll view's viewport). The renderer clips
// drawing the same way. No authored fields.
#pragma once

#include "engine/core/AuthoredData.h"
#include "engine/core/Component.h"

namespace engine::ui {

class RectMask : public Component {
 public:
  bool IsPassive() const override { return true; }
  static void Describe(FieldList<RectMask>& /*f*/) {}
};

}  // namespace engine::ui
