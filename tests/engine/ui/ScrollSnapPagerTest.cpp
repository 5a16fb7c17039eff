// The scroll-snap pager: pages laid out side by side at the viewport's size; a drag released
// slowly eases to the nearest page, a fling turns to the next one in its direction, never past
// either end; code jumps eased or at once; one page-changed event per page it settles on.
#include <cmath>

#include "engine/ui/ScrollRect.h"
#include "engine/ui/ScrollSnapPager.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine::ui::testing {
namespace {

// A 200x300 viewport at (100, 100) with three pages.
class PagerTest : public UiTest {
 protected:
  PagerTest() {
    canvas = &NewCanvas("Canvas");
    RectTransform& viewport = NewImage("Viewport", *canvas, {100, 100}, {200, 300});
    content = &NewRect("Content", viewport, {100, 100}, {10, 10});
    scroll = &viewport.gameObject().AddComponent<ScrollRect>();
    scroll->SetContent(content);
    pager = &viewport.gameObject().AddComponent<ScrollSnapPager>();
    for (int i = 0; i < 3; ++i)
      pages.push_back(&NewImage("Page" + std::to_string(i), *canvas, {0, 0}, {50, 50}));
    for (RectTransform* page : pages) pager->AddPage(page->gameObject());
    pager->onPageChanged.Add([this](int page) { changes.push_back(page); });
    Frame();
  }
  // Pixels the content is scrolled from page 0.
  float Offset() const { return 100.0f - content->worldRect().min.x; }
  // A drag over many frames that holds still before it lets go: no fling.
  void SlowDrag(float dx) {
    glm::vec2 from{200, 250};
    Frame({Down(from)});
    for (int i = 1; i <= 30; ++i) Frame({MoveTo(from + glm::vec2(dx * float(i) / 30.0f, 0))});
    for (int i = 0; i < 20; ++i) Frame({MoveTo(from + glm::vec2(dx, 0))});
    Frame({Up(from + glm::vec2(dx, 0))});
  }
  void Settle() {
    for (int i = 0; i < 40; ++i) Frame();
  }

  RectTransform* canvas = nullptr;
  RectTransform* content = nullptr;
  ScrollRect* scroll = nullptr;
  ScrollSnapPager* pager = nullptr;
  std::vector<RectTransform*> pages;
  std::vector<int> changes;
};

TEST_F(PagerTest, PagesSitSideBySideAtTheViewportsSize) {
  ASSERT_EQ(pager->pageCount(), 3);
  for (int i = 0; i < 3; ++i) {
    Rect r = pages[static_cast<std::size_t>(i)]->worldRect();
    EXPECT_NEAR(r.min.x, 100.0f + 200.0f * float(i), 1e-3f) << i;
    EXPECT_NEAR(r.min.y, 100.0f, 1e-3f) << i;
    EXPECT_EQ(r.size, glm::vec2(200, 300)) << i;
  }
  EXPECT_NEAR(content->worldRect().size.x, 600.0f, 1e-3f);
}

TEST_F(PagerTest, OnAScaledCanvasPagesStillFillTheViewport) {
  // Half scale, as a phone-sized screen draws a canvas authored for twice its size.
  RectTransform& half = NewRect("Half", *canvas, {0, 0}, {800, 600});
  half.SetLocalScale({0.5f, 0.5f, 1.0f});
  RectTransform& viewport = static_cast<RectTransform&>(scroll->transform());
  viewport.SetParent(&half, false);
  viewport.SetSizeDelta({400, 600});
  viewport.SetPosition({100, 100, 0});
  pager->AddPage(NewImage("Page3", *canvas, {0, 0}, {50, 50}).gameObject());
  pager->SetPageImmediately(2);
  Frame();
  ASSERT_EQ(pager->pageWidth(), 200.0f);
  for (int i = 0; i < 4; ++i) {
    Rect r = static_cast<RectTransform&>(*content->GetChild(i)).worldRect();
    EXPECT_NEAR(r.min.x, 100.0f + 200.0f * float(i - 2), 1e-3f) << i;
    EXPECT_NEAR(r.size.x, 200.0f, 1e-3f) << i;
    EXPECT_NEAR(r.size.y, 300.0f, 1e-3f) << i;
  }
}

TEST_F(PagerTest, AReleasedDragSnapsToTheNearestPageWithAnEase) {
  struct Case {
    float drag;  // pixels, negative to the left (towards later pages)
    int page;    // where it settles
  };
  const Case cases[] = {{-70, 0}, {-130, 1}, {-280, 1}, {-350, 2}, {-900, 2}, {+500, 0}};
  for (const Case& c : cases) {
    pager->SetPageImmediately(0);
    changes.clear();
    SlowDrag(c.drag);
    Frame();
    float halfway = Offset();
    EXPECT_TRUE(pager->isMoving() || c.page * 200.0f == halfway) << c.drag;
    Settle();
    EXPECT_FALSE(pager->isMoving());
    EXPECT_EQ(pager->currentPage(), c.page) << c.drag;
    EXPECT_NEAR(Offset(), 200.0f * float(c.page), 1e-3f) << c.drag;
    EXPECT_EQ(changes, c.page == 0 ? std::vector<int>{} : std::vector<int>{c.page}) << c.drag;
  }
}

TEST_F(PagerTest, AFlingTurnsOnePageInItsDirectionAndStopsAtTheEnds) {
  Drag({250, 250}, {210, 250}, 3);  // 40 px in three frames: fast, short
  Settle();
  EXPECT_EQ(pager->currentPage(), 1);
  Drag({250, 250}, {210, 250}, 3);
  Settle();
  Drag({250, 250}, {210, 250}, 3);  // already on the last page
  Settle();
  EXPECT_EQ(pager->currentPage(), 2);
  EXPECT_NEAR(Offset(), 400.0f, 1e-3f);
  Drag({150, 250}, {190, 250}, 3);  // back one
  Settle();
  EXPECT_EQ(pager->currentPage(), 1);
  EXPECT_EQ(changes, (std::vector<int>{1, 2, 1}));
}

TEST_F(PagerTest, CodeJumpsEasedOrAtOnceAndARefillKeepsThePage) {
  pager->GoToPage(7);  // clamped to the last page
  Frame();
  EXPECT_GT(Offset(), 0.0f);
  EXPECT_LT(Offset(), 400.0f);
  EXPECT_TRUE(changes.empty());  // reported once it is there
  Settle();
  EXPECT_NEAR(Offset(), 400.0f, 1e-3f);
  pager->SetPageImmediately(-3);
  EXPECT_NEAR(Offset(), 0.0f, 1e-3f);
  EXPECT_EQ(changes, (std::vector<int>{2, 0}));

  pager->SetPageImmediately(1);
  std::vector<GameObject*> removed = pager->RemoveAllPages();
  ASSERT_EQ(removed.size(), 3u);
  EXPECT_EQ(removed[0], &pages[0]->gameObject());
  EXPECT_EQ(pages[0]->parent(), nullptr);
  EXPECT_EQ(pager->pageCount(), 0);
  pager->AddPage(pages[2]->gameObject());
  Frame();
  EXPECT_NEAR(pages[2]->worldRect().min.x, 100.0f, 1e-3f);  // one page: shown on it
  pager->AddPage(pages[0]->gameObject());
  Frame();
  EXPECT_EQ(pager->currentPage(), 1);  // still on the page it was on
  EXPECT_NEAR(pages[0]->worldRect().min.x, 100.0f, 1e-3f);
  EXPECT_EQ(changes, (std::vector<int>{2, 0, 1}));
}

}  // namespace
}  // namespace engine::ui::testing
