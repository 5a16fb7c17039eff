/*
 * Lays the children of a ScrollRect's content out as equal pages and moves the content so that one
 * page fills the view. Positions are measured as an offset between the left edges of view and
 * content, so page n rests at n times the view's width. LateUpdate refreshes the layout, samples
 * the offset during a drag, and on release lets Release choose a page and GoToPage start an ease,
 * which it then advances frame by frame. Settle reports the page once the ease has ended or a jump
 * is made.
 */
#include "engine/ui/ScrollSnapPager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine::ui {
namespace {

// Starts fast and slows towards the end: t = 0.5 gives 1 - 0.125 = 0.875.
float OutCubic(float t) {
  float u = 1.0f - t;
  return 1.0f - u * u * u;
}

}  // namespace

ScrollRect* ScrollSnapPager::scrollRect() const {
  return scrollRect_ != nullptr ? scrollRect_ : GetComponent<ScrollRect>();
}

RectTransform* ScrollSnapPager::Content() const {
  ScrollRect* scroll = scrollRect();
  return scroll != nullptr ? scroll->content() : nullptr;
}

Rect ScrollSnapPager::ViewRect() const {
  ScrollRect* scroll = scrollRect();
  if (scroll != nullptr && scroll->viewport() != nullptr) return scroll->viewport()->worldRect();
  const Transform& own = scroll != nullptr ? scroll->transform() : transform();
  auto* rect = dynamic_cast<const RectTransform*>(&own);
  return rect != nullptr ? rect->worldRect() : Rect{};
}

float ScrollSnapPager::pageWidth() const {
  return ViewRect().size.x;
}

int ScrollSnapPager::pageCount() const {
  RectTransform* content = Content();
  return content != nullptr ? content->childCount() : 0;
}

int ScrollSnapPager::Clamp(int page) const {
  // The inner max keeps the upper bound at 0 when there are no pages, as std::clamp needs low <=
  // high.
  return std::clamp(page, 0, std::max(0, pageCount() - 1));
}

float ScrollSnapPager::Offset() const {
  RectTransform* content = Content();
  return content != nullptr ? ViewRect().min.x - content->worldRect().min.x : 0.0f;
}

void ScrollSnapPager::SetOffset(float offset) {
  RectTransform* content = Content();
  if (content == nullptr) return;
  // Moving the content right lowers the offset, hence current minus wanted: going from 800 to 1600
  // shifts the content by -800.
  float delta = Offset() - offset;
  content->SetPosition(content->position() + glm::vec3(delta, 0.0f, 0.0f));
}

void ScrollSnapPager::Awake() {
  if (ScrollRect* scroll = scrollRect()) {
    scroll->SetHorizontal(true);
    scroll->SetVertical(false);
  }
}

void ScrollSnapPager::Layout() {
  RectTransform* content = Content();
  if (content == nullptr) return;
  Rect view = ViewRect();
  int count = content->childCount();
  // laidOutCount_ starts at -1, which matches no child count, so the first call gets through.
  if (count == laidOutCount_ && view.size == laidOutSize_) return;
  laidOutCount_ = count;
  laidOutSize_ = view.size;
  // Sizes are set in local units: the view's screen size through the scale above each level.
  auto localSize = [&](const Transform* parent) {
    glm::vec3 scale = parent != nullptr ? parent->lossyScale() : glm::vec3(1.0f);
    // A view 800 pixels wide under a scale of 2 is 400 units; a scale of 0 gives size 0 instead of
    // a division by zero.
    return glm::vec2(scale.x != 0.0f ? view.size.x / scale.x : 0.0f,
                     scale.y != 0.0f ? view.size.y / scale.y : 0.0f);
  };
  glm::vec2 contentUnits = localSize(content->parent());
  glm::vec2 pageUnits = localSize(content);
  // The content spans the pages, from the viewport's left edge, as high as the viewport.
  float keep = Offset();
  // New anchors, pivot and size can shift the left edge, so the offset was read before these calls
  // and is put back after them.
  content->SetAnchorMin({0.0f, 0.5f});
  content->SetAnchorMax({0.0f, 0.5f});
  content->SetPivot({0.0f, 0.5f});
  content->SetSizeDelta({contentUnits.x * static_cast<float>(std::max(count, 1)), contentUnits.y});
  content->SetAnchoredPosition({content->anchoredPosition().x, 0.0f});
  SetOffset(keep);
  for (int i = 0; i < count; ++i) {
    auto* page = dynamic_cast<RectTransform*>(content->GetChild(i));
    // A child without a RectTransform is not placed, but its index still takes up a page's width.
    if (page == nullptr) continue;
    page->SetAnchorMin({0.0f, 0.5f});
    page->SetAnchorMax({0.0f, 0.5f});
    page->SetPivot({0.0f, 0.5f});
    page->SetSizeDelta(pageUnits);
    page->SetAnchoredPosition({pageUnits.x * static_cast<float>(i), 0.0f});
  }
  // Only a clamped copy is used, so targetPage_ survives a refill: with target 4 and two pages it
  // shows page 1, and page 4 again once there are five.
  if (!isEasing_) SetOffset(static_cast<float>(Clamp(targetPage_)) * view.size.x);
}

void ScrollSnapPager::AddPage(GameObject& page) {
  RectTransform* content = Content();
  if (content == nullptr) return;
  page.transform().SetParent(content, false);
  page.transform().SetAsLastSibling();
  Layout();
}

std::vector<GameObject*> ScrollSnapPager::RemoveAllPages() {
  std::vector<GameObject*> removed;
  RectTransform* content = Content();
  if (content == nullptr) return removed;
  // Copied, because SetParent below takes each page out of the content's child list.
  std::vector<Transform*> pages = content->children();
  for (Transform* page : pages) {
    removed.push_back(&page->gameObject());
    page->SetParent(nullptr, true);
  }
  // Cleared before Layout, which places the content itself only when no ease is running.
  isEasing_ = false;
  velocity_ = 0.0f;
  if (ScrollRect* scroll = scrollRect()) scroll->StopMovement();
  Layout();
  return removed;
}

void ScrollSnapPager::GoToPage(int page) {
  // Brings the page count and widths up to date before the clamp and the offsets below rely on
  // them.
  Layout();
  targetPage_ = Clamp(page);
  // Starting from the present offset lets a new target in the middle of an ease continue without a
  // jump.
  easeFrom_ = Offset();
  easeTo_ = static_cast<float>(targetPage_) * pageWidth();
  easeTime_ = 0.0f;
  isEasing_ = true;
  if (ScrollRect* scroll = scrollRect()) scroll->StopMovement();
}

void ScrollSnapPager::SetPageImmediately(int page) {
  Layout();
  targetPage_ = Clamp(page);
  isEasing_ = false;
  SetOffset(static_cast<float>(targetPage_) * pageWidth());
  if (ScrollRect* scroll = scrollRect()) scroll->StopMovement();
  // Comes last, so a listener that asks for another page finds this move complete.
  Settle(targetPage_);
}

void ScrollSnapPager::Settle(int page) {
  if (page == settledPage_) return;
  // Stored before the event, so a listener that calls back into the pager is compared with the new
  // page.
  settledPage_ = page;
  onPageChanged.Invoke(page);
}

void ScrollSnapPager::Release() {
  float width = pageWidth();
  if (width <= 0.0f || pageCount() == 0) return;
  float at = Offset() / width;
  // Released slowly at 1.2 pages it returns to page 1; a positive fling gives 1 + 1 = 2, a
  // negative one 2 - 1 = 1.
  int page = static_cast<int>(std::lround(at));
  // A fling turns to the next page in its direction, even when the drag was short.
  if (velocity_ > flingVelocity)
    page = static_cast<int>(std::floor(at)) + 1;
  else if (velocity_ < -flingVelocity)
    page = static_cast<int>(std::ceil(at)) - 1;
  // A fling beyond an end, such as -1 from page 0, is clamped by GoToPage.
  GoToPage(page);
}

void ScrollSnapPager::OnDisable() {
  // Finished on the next frame it is active; the content may be going away with it now.
  if (isEasing_) easeTime_ = transitionDuration;
  // Otherwise a drag cut off here would count as a release on the next active frame.
  wasDragging_ = false;
}

void ScrollSnapPager::LateUpdate() {
  ScrollRect* scroll = scrollRect();
  if (scroll == nullptr || Content() == nullptr) return;
  Layout();
  float dt = engine().time().unscaledDeltaTime();
  bool isDragging = scroll->isDragging();
  if (isDragging) {
    isEasing_ = false;  // the finger takes over
    if (!wasDragging_) samples_.clear();
    // The release speed is the movement over the last VELOCITY_WINDOW seconds of the drag.
    dragTime_ = wasDragging_ ? dragTime_ + dt : 0.0f;
    samples_.push_back({dragTime_, Offset()});
    // Drops the oldest sample only while the next one also reaches back the whole window. At 0.16
    // s with samples at 0, 0.04, 0.08, 0.12 and 0.16, only the first goes, leaving a span of 0.12
    // s.
    while (samples_.size() > 2 && dragTime_ - samples_[1].time >= VELOCITY_WINDOW)
      samples_.erase(samples_.begin());
    float span = dragTime_ - samples_.front().time;
    // The first frame of a drag has no span and so no speed. Moving 72 pixels in 0.12 s gives 600
    // pixels per second, above the default flingVelocity.
    velocity_ = span > 0.0f ? (samples_.back().offset - samples_.front().offset) / span : 0.0f;
  } else if (wasDragging_) {
    Release();
  }
  wasDragging_ = isDragging;
  if (!isEasing_) return;
  scroll->StopMovement();  // the pager moves the content, not the scroll view's coasting
  easeTime_ += dt;
  float t = transitionDuration > 0.0f ? std::min(1.0f, easeTime_ / transitionDuration) : 1.0f;
  SetOffset(easeFrom_ + (easeTo_ - easeFrom_) * OutCubic(t));
  if (t >= 1.0f) {
    // Cleared before Settle, so an ease that a listener starts through GoToPage is not cancelled.
    isEasing_ = false;
    Settle(targetPage_);
  }
}

}  // namespace engine::ui
