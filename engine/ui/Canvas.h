// Root of a screen-space UI: keeps its rectangle the size of the screen with its origin
// at the bottom-left corner, so that a UI element's world position is in screen pixels.
#pragma once

#include "engine/core/AuthoredData.h"
#include "engine/core/Component.h"

namespace engine::ui {

class Canvas : public Component {
 public:
  // Drawing order between canvases; higher is in front.
  int sortingOrder() const { return sortingOrder_; }
  void Awake() override { FitToScreen(); }
  void LateUpdate() override { FitToScreen(); }
  void FitToScreen();

  static void Describe(FieldList<Canvas>& f) { f.Add("sortingOrder", &Canvas::sortingOrder_); }

 private:
  int sortingOrder_ = 0;
};

}  // namespace engine::ui
