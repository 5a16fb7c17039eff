// Root of a screen-space UI: keeps its rectangle the size of the screen with its origin
// at the bottom-left corner, so that a UI element's world position is in screen pixels.
// Enabled canvases are listed per engine for the event system's raycasts.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/AuthoredData.h"
#include "engine/core/Component.h"

namespace engine::ui {

class Canvas : public Component {
 public:
  ~Canvas() override;

  // Drawing order between canvases; higher is in front.
  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }
  void Awake() override { FitToScreen(); }
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override { FitToScreen(); }
  void FitToScreen();

  // Brings the layout of every enabled canvas of `engine` up to date now rather than at
  // LateUpdate. Rectangles compute their positions from their anchors on demand, so the
  // only layout held between frames is a root canvas's fit to the screen: this refits them
  // (after a resize earlier in the frame, say). Layout components, when there are any,
  // belong here too.
  static void ForceUpdateCanvases(Engine& engine);
  // The enabled canvases of `engine`, in the order they were enabled.
  static std::vector<Canvas*> EnabledCanvases(const Engine& engine);

  // Scale of a root canvas: 1 without a reference resolution, else the layout authored for
  // `referenceResolution` is scaled to the screen, matching its width (0) or height (1).
  float ScaleFor(glm::vec2 screen) const;

  static void Describe(FieldList<Canvas>& f) {
    f.Add("sortingOrder", &Canvas::sortingOrder_)
        .Add("referenceResolution", &Canvas::referenceResolution_)
        .Add("matchWidthOrHeight", &Canvas::matchWidthOrHeight_);
  }

 private:
  int sortingOrder_ = 0;
  glm::vec2 referenceResolution_{0.0f};  // pixels; zero: one unit is one pixel
  float matchWidthOrHeight_ = 0.0f;
};

}  // namespace engine::ui
