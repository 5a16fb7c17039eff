// Pointer routing: the front-most raycast target receives the events, or the nearest
// ancestor that handles them; clicks need press and release on the same handler without a
// drag; drags start past the threshold; IsPointerOverUi answers for this frame.
#include <functional>
#include <stdexcept>

#include "engine/ui/Button.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/UiRaycast.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine::ui::testing {
namespace {

using Events = std::vector<std::string>;

GameObject* HitAt(Engine& engine, glm::vec2 at) {
  return RaycastUi(engine, at);
}
std::string NameAt(Engine& engine, glm::vec2 at) {
  GameObject* hit = HitAt(engine, at);
  return hit != nullptr ? hit->name() : "-";
}

TEST_F(UiTest, FrontMostTargetByCanvasOrderThenHierarchy) {
  // "Top" is enabled first but sorts in front of "Base"; "Equal" ties with "Base" and,
  // enabled later, is in front of it.
  RectTransform& top = NewCanvas("Top", 5);
  RectTransform& base = NewCanvas("Base", 0);
  RectTransform& equal = NewCanvas("Equal", 0);
  NewImage("TopPanel", top, {0, 0}, {100, 100});
  RectTransform& panel = NewImage("Panel", base, {0, 0}, {400, 400});
  NewImage("Early", panel, {200, 0}, {100, 100});
  RectTransform& late = NewImage("Late", panel, {250, 0}, {100, 100});
  NewImage("LateChild", late, {320, 0}, {100, 100});  // beyond its parent: still a target
  NewImage("EqualPanel", equal, {0, 300}, {50, 50});
  RectTransform& clip = NewRect("Clip", panel, {0, 200}, {50, 50});
  clip.gameObject().AddComponent<RectMask>();
  NewImage("Clipped", clip, {0, 200}, {150, 50});

  const std::pair<glm::vec2, const char*> cases[] = {
      {{50, 50}, "TopPanel"},     // higher sorting order wins over a later canvas
      {{210, 50}, "Early"},       // only Early here
      {{260, 50}, "Late"},        // later sibling in front of the earlier one
      {{330, 50}, "LateChild"},   // a child in front of its parent
      {{390, 450}, "-"},          // outside everything
      {{10, 310}, "EqualPanel"},  // equal order: the canvas enabled later
      {{10, 210}, "Clipped"},     // inside the mask
      {{100, 210}, "Panel"},      // outside the mask: the clipped image is not hit there
      {{150, 150}, "Panel"},
  };
  Frame();
  for (auto [at, expected] : cases) EXPECT_EQ(NameAt(engine, at), expected) << at.x << "," << at.y;
}

TEST_F(UiTest, InactiveDisabledAndNonTargetGraphicsAreSkipped) {
  RectTransform& canvas = NewCanvas("Canvas");
  NewTarget("Back", canvas, {0, 0}, {100, 100});
  struct Case {
    const char* what;
    std::function<void(GameObject& front)> hide;
  };
  const Case cases[] = {
      {"visible", [](GameObject&) {}},
      {"inactive", [](GameObject& front) { front.SetActive(false); }},
      {"inactive parent",
       [](GameObject& front) { front.transform().parent()->gameObject().SetActive(false); }},
      {"image disabled", [](GameObject& front) { front.GetComponent<Image>()->SetEnabled(false); }},
      {"not a raycast target",
       [](GameObject& front) { front.GetComponent<Image>()->SetRaycastTarget(false); }},
      {"empty rectangle",
       [](GameObject& front) {
         static_cast<RectTransform&>(front.transform()).SetSizeDelta({0, 0});
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RectTransform& holder = NewRect("Holder", canvas, {0, 0}, {100, 100});
    Recorder& front = NewTarget("Front", holder, {0, 0}, {100, 100});
    c.hide(front.gameObject());
    journal.clear();
    Tap({50, 50});
    std::string receiver = std::string(c.what) == "visible" ? "Front" : "Back";
    EXPECT_EQ(journal, (Events{receiver + ".down", receiver + ".up", receiver + ".click"}));
    engine.Destroy(holder.gameObject());
    Frame();
  }
  // A disabled canvas takes nothing either.
  canvas.gameObject().GetComponent<Canvas>()->SetEnabled(false);
  journal.clear();
  Tap({50, 50});
  EXPECT_TRUE(journal.empty());
}

TEST_F(UiTest, EventsBubbleToTheNearestAncestorThatHandlesThem) {
  RectTransform& canvas = NewCanvas("Canvas");
  Recorder& outer = NewTarget("Outer", canvas, {0, 0}, {300, 300});
  RectTransform& middle = NewImage("Middle", outer.transform(), {0, 0}, {200, 200});
  auto& middleClicks = middle.gameObject().AddComponent<ClickRecorder>();
  NewImage("Leaf", middle, {0, 0}, {100, 100});  // handles nothing itself

  Tap({50, 50});
  // The click stops at Middle; down and up, which Middle does not handle, go on to Outer.
  EXPECT_EQ(journal, (Events{"Outer.down", "Outer.up", "Middle.click"}));

  // A disabled handler does not count: the click goes further up.
  middleClicks.SetEnabled(false);
  journal.clear();
  Tap({50, 50});
  EXPECT_EQ(journal, (Events{"Outer.down", "Outer.up", "Outer.click"}));
}

TEST_F(UiTest, ClickNeedsTheSameHandlerAndNoDrag) {
  RectTransform& canvas = NewCanvas("Canvas");
  Recorder& a = NewTarget("A", canvas, {0, 0}, {200, 100});
  NewTarget("B", canvas, {300, 0}, {100, 100});

  // Moving less than the threshold (10 px) is no drag, and the click comes.
  Drag({50, 50}, {56, 55});
  EXPECT_EQ(journal, (Events{"A.down", "A.up", "A.click"}));

  // Past the threshold: begin-drag then drag on the frame it is crossed, drags while moving,
  // then up and end-drag, and no click.
  journal.clear();
  Frame({Down({50, 50})});
  Frame({MoveTo({55, 50})});
  EXPECT_EQ(journal, (Events{"A.down"}));
  Frame({MoveTo({62, 50})});
  EXPECT_EQ(journal, (Events{"A.down", "A.beginDrag", "A.drag"}));
  EXPECT_EQ(a.last.pressPosition, glm::vec2(50, 50));
  EXPECT_EQ(a.last.delta, glm::vec2(7, 0));
  EXPECT_TRUE(a.last.isDragging);
  Frame({MoveTo({80, 50})});
  Frame({Up({80, 50})});
  EXPECT_EQ(journal, (Events{"A.down", "A.beginDrag", "A.drag", "A.drag", "A.up", "A.endDrag"}));

  // Released over another handler: up goes to the pressed one, and neither is clicked; the
  // drag stays with the object it started on.
  journal.clear();
  events.SetDragThreshold(1000.0f);
  Frame({Down({50, 50})});
  Frame({Up({350, 50})});
  EXPECT_EQ(journal, (Events{"A.down", "A.up"}));

  // Down and up within one frame is a click at the press position.
  journal.clear();
  Frame({Down({350, 50}), Up({350, 50})});
  EXPECT_EQ(journal, (Events{"B.down", "B.up", "B.click"}));
}

TEST_F(UiTest, MovingWithoutADragHandlerKeepsTheClick) {
  RectTransform& canvas = NewCanvas("Canvas");
  NewImage("Button", canvas, {0, 0}, {200, 100}).gameObject().AddComponent<ClickRecorder>();
  Drag({20, 50}, {150, 50});
  EXPECT_EQ(journal, (Events{"Button.click"}));
}

TEST_F(UiTest, OnlyTheFirstPointerIsFollowed) {
  RectTransform& canvas = NewCanvas("Canvas");
  NewTarget("A", canvas, {0, 0}, {100, 100});
  NewTarget("B", canvas, {200, 0}, {100, 100});
  Frame({Down({50, 50}, 0)});
  Frame({Down({250, 50}, 1)});  // a second finger while the first is down
  Frame({Up({250, 50}, 1)});
  Frame({Up({50, 50}, 0)});
  EXPECT_EQ(journal, (Events{"A.down", "A.up", "A.click"}));
  Frame({Down({250, 50}, 3)});  // any finger once none is followed
  Frame({Up({250, 50}, 3)});
  EXPECT_EQ(journal.back(), "B.click");
}

TEST_F(UiTest, TargetsThatGoAwayDuringAPressAreLeftOut) {
  RectTransform& canvas = NewCanvas("Canvas");
  Recorder& a = NewTarget("A", canvas, {0, 0}, {100, 100});
  Frame({Down({50, 50})});
  a.gameObject().SetActive(false);
  Frame({Up({50, 50})});
  EXPECT_EQ(journal, (Events{"A.down"}));

  Recorder& b = NewTarget("B", canvas, {200, 0}, {100, 100});
  Frame({Down({250, 50})});
  engine.Destroy(b.gameObject());
  Frame();  // destroyed at the end of this frame
  Frame({MoveTo({290, 50})});
  Frame({Up({290, 50})});
  EXPECT_EQ(journal, (Events{"A.down", "B.down"}));
}

class Throwing : public Component, public IPointerClickHandler {
 public:
  void OnPointerClick(PointerEventData& /*d*/) override { throw std::runtime_error("broken handler"); }
};

TEST_F(UiTest, AThrowingHandlerIsAnErrorLineAndTheOthersStillRun) {
  RectTransform& canvas = NewCanvas("Canvas");
  GameObject& target = NewImage("Target", canvas, {0, 0}, {100, 100}).gameObject();
  target.AddComponent<Throwing>();
  target.AddComponent<ClickRecorder>();
  Tap({50, 50});
  EXPECT_EQ(journal, (Events{"Target.click"}));
  ASSERT_EQ(log.Errors().size(), 1u);
  EXPECT_NE(log.Errors()[0].find("OnPointerClick on 'Target': broken handler"), std::string::npos);
}

// Asks the event system from Update, which runs before the system's own turn in the frame.
class OverUiProbe : public Component {
 public:
  void Update() override { answers.push_back(EventSystem::Of(engine())->IsPointerOverUi()); }
  std::vector<bool> answers;
};

TEST_F(UiTest, IsPointerOverUiAnswersForThisFrame) {
  auto& probe = engine.CreateObject("Probe").AddComponent<OverUiProbe>();
  RectTransform& canvas = NewCanvas("Canvas");
  NewImage("Panel", canvas, {0, 0}, {100, 100});
  RectTransform& close = NewImage("Close", canvas, {200, 0}, {100, 100});
  close.gameObject().AddComponent<Button>().onClick.Add([&] { close.gameObject().SetActive(false); });

  Frame();                                  // no pointer
  Frame({Down({50, 50})});                  // on the panel
  Frame({MoveTo({150, 50})});               // held, off the UI
  Frame({Up({150, 50})});                   // released off the UI
  Frame({Down({250, 50}), Up({250, 50})});  // a tap that hides what it hit still counts
  Frame();
  EXPECT_EQ(probe.answers, (std::vector<bool>{false, true, false, false, true, false}));
  EXPECT_FALSE(close.gameObject().activeSelf());

  EXPECT_TRUE(events.IsPointerOverUi({10, 10}));
  EXPECT_FALSE(events.IsPointerOverUi({150, 10}));
  EXPECT_FALSE(engine.input().GetMouseButton(0));
  EXPECT_EQ(events.currentPointer(), nullptr);
}

TEST_F(UiTest, OneEventSystemPerEngine) {
  EXPECT_EQ(EventSystem::Of(engine), &events);
  EXPECT_THROW(EventSystem second(engine), std::logic_error);
}

TEST_F(UiTest, RaycastsSeeAResizeOfThisFrame) {
  RectTransform& canvas = NewCanvas("Canvas");
  RectTransform& corner = NewImage("Corner", canvas, {0, 0}, {50, 50});
  corner.SetAnchorMin({1, 1});
  corner.SetAnchorMax({1, 1});
  corner.SetPivot({1, 1});
  corner.SetAnchoredPosition({0, 0});
  corner.gameObject().AddComponent<ClickRecorder>();
  Frame();
  PlatformEvent resize;
  resize.kind = PlatformEvent::Kind::Resize;
  resize.size = {1000, 700};
  Frame({resize, Down({990, 690}), Up({990, 690})});
  EXPECT_EQ(journal, (Events{"Corner.click"}));

  engine.input().SetScreenSize({400, 300});
  Canvas::ForceUpdateCanvases(engine);
  EXPECT_EQ(NameAt(engine, {390, 290}), "Corner");
}

}  // namespace
}  // namespace engine::ui::testing
