// Scroll views: drags move the content on the enabled axes, always within bounds;
// normalized positions round-trip; released content coasts and slows down.
#include <cmath>

#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine::ui::testing {
namespace {

// A 200x300 viewport at (100, 100) over a 600x900 content whose top-left corner starts at
// the viewport's; one row of the content handles clicks.
class ScrollTest : public UiTest {
 protected:
  ScrollTest() {
    RectTransform& canvas = NewCanvas("Canvas");
    RectTransform& viewport = NewImage("Viewport", canvas, {100, 100}, {200, 300});
    viewport.gameObject().AddComponent<RectMask>();
    content = &NewImage("Content", viewport, {100, -500}, {600, 900});
    NewImage("Row", *content, {100, 300}, {200, 50}).gameObject().AddComponent<ClickRecorder>();
    scroll = &viewport.gameObject().AddComponent<ScrollRect>();
    scroll->SetContent(content);
    scroll->onValueChanged.Add([this](glm::vec2 p) { changes.push_back(p); });
  }
  glm::vec2 ContentMin() const { return content->worldRect().min; }
  void ExpectContentAt(glm::vec2 min) const {
    EXPECT_NEAR(ContentMin().x, min.x, 1e-3f);
    EXPECT_NEAR(ContentMin().y, min.y, 1e-3f);
  }

  RectTransform* content = nullptr;
  ScrollRect* scroll = nullptr;
  std::vector<glm::vec2> changes;
};

TEST_F(ScrollTest, DraggingMovesTheContentWithinItsBounds) {
  scroll->SetHorizontal(false);
  scroll->SetInertia(false);
  Frame({Down({200, 320})});    // on the row
  Frame({MoveTo({200, 340})});  // past the threshold: the drag starts here
  EXPECT_TRUE(scroll->isDragging());
  Frame({MoveTo({260, 440})});  // sideways movement is ignored
  ExpectContentAt({100, -400});
  Frame({MoveTo({260, 2000})});  // the bottom edge stops at the viewport's
  ExpectContentAt({100, 100});
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.0f);
  Frame({MoveTo({260, -3000})});  // and the top edge
  ExpectContentAt({100, -500});
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f);
  Frame({Up({260, -3000})});
  EXPECT_FALSE(scroll->isDragging());
  EXPECT_TRUE(journal.empty()) << "a drag must not click the row";

  // Content moved out of bounds by code comes back at the next frame.
  content->SetPosition({100, 200, 0});
  Frame();
  ExpectContentAt({100, 100});
}

TEST_F(ScrollTest, NormalizedPositionRoundTrips) {
  Frame();
  EXPECT_EQ(scroll->normalizedPosition(), glm::vec2(0, 1));
  struct Case {
    glm::vec2 set, read, contentMin;
  };
  // 400 px hidden across, 600 px hidden up and down.
  const Case cases[] = {
      {{0, 0}, {0, 0}, {100, 100}},
      {{1, 1}, {1, 1}, {-300, -500}},
      {{0.25f, 0.5f}, {0.25f, 0.5f}, {0, -200}},
      {{-1, 2}, {0, 1}, {100, -500}},  // kept within 0..1
  };
  for (const Case& c : cases) {
    scroll->SetNormalizedPosition(c.set);
    EXPECT_NEAR(scroll->normalizedPosition().x, c.read.x, 1e-5f);
    EXPECT_NEAR(scroll->normalizedPosition().y, c.read.y, 1e-5f);
    EXPECT_NEAR(ContentMin().x, c.contentMin.x, 1e-3f);
    EXPECT_NEAR(ContentMin().y, c.contentMin.y, 1e-3f);
  }
  changes.clear();
  scroll->SetVerticalNormalizedPosition(0.5f);
  Frame();
  Frame();  // nothing moved in this one
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_NEAR(changes[0].y, 0.5f, 1e-5f);

  // Content no larger than the viewport reads 0 and stays where its pivot puts it.
  content->SetSizeDelta({150, 300});
  content->SetPivot({0, 1});
  content->SetPosition({100, 400, 0});  // top-left corner on the viewport's
  Frame();
  EXPECT_EQ(scroll->normalizedPosition(), glm::vec2(0, 0));
  scroll->SetNormalizedPosition({1, 1});
  Frame();
  ExpectContentAt({100, 100});
}

TEST_F(ScrollTest, ReleasedContentCoastsSlowsAndStopsAtTheEdge) {
  scroll->SetHorizontal(false);
  Frame({Down({200, 150})});
  Frame({MoveTo({200, 170})});
  for (int i = 1; i <= 3; ++i) Frame({MoveTo({200, 170.0f + 20.0f * float(i)})});
  Frame({Up({200, 230})});
  ASSERT_GT(scroll->velocity().y, 0.0f);

  // Each frame's step is smaller than the one before, until the speed is gone.
  float last = ContentMin().y;
  float lastStep = 1e9f;
  int moving = 0;
  changes.clear();
  for (int frame = 0; frame < 600 && scroll->velocity().y != 0.0f; ++frame) {
    Frame();
    float step = ContentMin().y - last;
    last = ContentMin().y;
    if (step == 0.0f) continue;
    ++moving;
    EXPECT_GT(step, 0.0f);
    EXPECT_LT(step, lastStep);
    lastStep = step;
  }
  EXPECT_EQ(scroll->velocity(), glm::vec2(0.0f));
  EXPECT_GT(moving, 10);
  EXPECT_EQ(changes.size(), static_cast<std::size_t>(moving));  // one change per frame it moved

  // Thrown hard, it stops at the bottom edge instead of leaving the viewport.
  scroll->SetVelocity({0, 1e5f});
  Frame();
  EXPECT_NEAR(ContentMin().y, 100.0f, 1e-3f);
  EXPECT_EQ(scroll->velocity().y, 0.0f);

  // A touch stops coasting content.
  scroll->SetVerticalNormalizedPosition(1.0f);
  scroll->SetVelocity({0, 500});
  Frame({Down({200, 200})});
  EXPECT_EQ(scroll->velocity(), glm::vec2(0.0f));
}

}  // namespace
}  // namespace engine::ui::testing
