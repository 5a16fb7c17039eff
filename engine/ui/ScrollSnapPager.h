// A horizontal scroll-snap pager: the pages are the children of a ScrollRect's content, laid
// out side by side, each as wide and high as the viewport. A person drags or flings them
// with a finger or the mouse; on release the content eases to a whole page (the nearest one,
// or the next one in the fling's direction), never past the first or the last. Code may jump
// to a page, eased or at once. onPageChanged carries the new page (0-based) whenever the
// pager settles on another page than before. Drags that start on a page's own controls reach
// the pager when they are forwarded to the ScrollRect's handlers: the pager only watches the
// ScrollRect. Time is unscaled, so paging works while the game is paused.
#pragma once

#include <vector>

#include "engine/core/AuthoredData.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Fwd.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace engine::ui {

class ScrollSnapPager : public Component {
 public:
  Event<int> onPageChanged;

  // The scroll view it drives: the authored one, else the ScrollRect on this object.
  ScrollRect* scrollRect() const;

  // Appends `page` as the last page: it becomes the content's last child and is laid out.
  void AddPage(GameObject& page);
  // Detaches every page still under the content (they go to their scene's root) and returns
  // them in page order. The pager keeps its page: pages added again show from that page on
  // (or the last one there is), so a refill does not move what a person is looking at.
  std::vector<GameObject*> RemoveAllPages();
  int pageCount() const;
  // The page the pager rests on, or eases to (it may be past the pages while they are refilled).
  int currentPage() const { return targetPage_; }
  // Eases to `page` (clamped to the pages there are).
  void GoToPage(int page);
  // Moves to `page` (clamped) in this frame, without easing.
  void SetPageImmediately(int page);
  bool isMoving() const { return isEasing_; }
  // Width of one page: the viewport's (pixels).
  float pageWidth() const;

  // Tuning (authored).
  float transitionDuration = 0.3f;  // seconds of the ease to a page
  float flingVelocity = 500.0f;     // pixels per second at release that turn to the next page

  void Awake() override;
  void OnDisable() override;
  void LateUpdate() override;

  static void Describe(FieldList<ScrollSnapPager>& f) {
    f.Add("scrollRect", &ScrollSnapPager::scrollRect_)
        .Add("transitionDuration", &ScrollSnapPager::transitionDuration)
        .Add("flingVelocity", &ScrollSnapPager::flingVelocity);
  }

 private:
  RectTransform* Content() const;
  Rect ViewRect() const;
  // How far the content is scrolled, in pixels from page 0 (positive to the right).
  float Offset() const;
  void SetOffset(float offset);
  void Layout();
  void Release();
  void Settle(int page);
  int Clamp(int page) const;

  ScrollRect* scrollRect_ = nullptr;
  int targetPage_ = 0;
  int settledPage_ = 0;  // the last page onPageChanged reported (or the first)
  bool isEasing_ = false;
  float easeFrom_ = 0.0f, easeTo_ = 0.0f, easeTime_ = 0.0f;
  bool wasDragging_ = false;
  struct Sample {
    float time = 0.0f;    // seconds since the drag began
    float offset = 0.0f;  // pixels
  };
  static constexpr float VELOCITY_WINDOW = 0.1f;  // seconds
  std::vector<Sample> samples_;
  float dragTime_ = 0.0f;
  float velocity_ = 0.0f;  // offset change per second at the end of the drag
  // Last layout, to lay out again only when something changed.
  int laidOutCount_ = -1;
  glm::vec2 laidOutSize_{0.0f};
};

}  // namespace engine::ui
