// Transforms: local and world poses, the Euler convention, reparenting, sibling order.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/RectTransform.h"
#include "engine/core/Transform.h"
#include "tests/engine/core/CoreFixture.h"

namespace engine::testing {
namespace {

using Transforms = CoreTest;

// Each component is compared on its own with an absolute tolerance, and a miss does not end the
// test. Failures are reported at these lines, so the loops that call this add a SCOPED_TRACE to
// tell which pass failed.
void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Same rotation, whatever the sign of the quaternion.
void ExpectSameRotation(glm::quat actual, glm::quat expected) {
  // For unit quaternions the dot product is the cosine of half the angle between them, and q and
  // -q give opposite signs for one turn. With a tolerance of 1e-4 a difference of up to about 1.6
  // degrees still passes.
  EXPECT_NEAR(std::abs(glm::dot(actual, expected)), 1.0f, 1e-4f);
}

TEST_F(Transforms, ChildWorldPoseComposesItsParentsAndConvertsBack) {
  Transform& parent = engine.CreateObject("Parent").transform();
  Transform& child = engine.CreateObject("Child").transform();
  // Neither object has been moved yet, so keeping the world pose or the local one comes to the
  // same here. The parent's pose is set afterwards and must still reach the child.
  child.SetParent(&parent);
  parent.SetLocalPosition({10.0f, 0.0f, 0.0f});
  parent.SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
  parent.SetLocalScale(glm::vec3(2.0f));
  child.SetLocalPosition({1.0f, 0.0f, 0.0f});
  child.SetLocalEulerAngles({0.0f, 90.0f, 0.0f});

  ExpectNear(child.position(), {10.0f, 0.0f, -2.0f});  // +x turned a quarter about y is -z, doubled
  // glm matrices are stored by column, so column 3 holds the translation.
  ExpectNear(glm::vec3(child.localToWorldMatrix()[3]), child.position());
  // The two quarter turns about y add up: 90 + 90 = 180.
  ExpectNear(child.eulerAngles(), {0.0f, 180.0f, 0.0f}, 1e-3f);
  ExpectNear(child.lossyScale(), glm::vec3(2.0f));
  ExpectNear(child.forward(), {0.0f, 0.0f, -1.0f});

  const glm::vec3 world{3.0f, -4.0f, 5.0f};
  // The world position has to be taken back through the parent's pose: (3, -4, 5) less (10, 0, 0)
  // is (-7, -4, 5), turned back a quarter about y it is (-5, -4, -7), and halved it leaves a local
  // position of (-2.5, -2, -3.5).
  child.SetPosition(world);
  ExpectNear(child.position(), world);
  ExpectNear(parent.TransformPoint(child.localPosition()), world);
  ExpectNear(parent.InverseTransformPoint(parent.TransformPoint({7.0f, 8.0f, 9.0f})), {7.0f, 8.0f, 9.0f});

  const glm::quat turn = Transform::EulerToQuat({20.0f, 30.0f, 40.0f});
  child.SetRotation(turn);
  ExpectSameRotation(child.rotation(), turn);
  // Quaternion products apply the right-hand side first, so the parent's rotation stands on the
  // left.
  ExpectSameRotation(parent.rotation() * child.localRotation(), turn);
}

// A triple of angles with the directions that local +z (forward) and local +y (up) must end on.
// Two perpendicular axes fix a rotation completely, so the third one is not listed.
struct EulerCase {
  glm::vec3 degrees;
  glm::vec3 forward;
  glm::vec3 up;
};

TEST_F(Transforms, EulerAnglesApplyZThenXThenYAndReadBack) {
  const EulerCase cases[] = {
      {{0, 90, 0}, {1, 0, 0}, {0, 1, 0}},
      {{90, 0, 0}, {0, -1, 0}, {0, 0, 1}},
      {{0, 0, 90}, {0, 0, 1}, {-1, 0, 0}},
      {{90, 90, 0}, {0, -1, 0}, {1, 0, 0}},  // X before Y: up ends on +x
      {{0, 90, 90}, {1, 0, 0}, {0, 0, 1}},   // Z before Y
      {{30, 45, 60}, {0.6123724f, -0.5f, 0.6123724f}, {-0.4355957f, 0.4330127f, 0.7891491f}},
  };
  Transform& t = engine.CreateObject("T").transform();
  for (const EulerCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.degrees.x << "," << c.degrees.y << "," << c.degrees.z);
    // For {30, 45, 60} forward is untouched by the z turn, the x turn makes it (0, -0.5, 0.866),
    // and the y turn spreads 0.866 evenly over x and z, 0.612 each.
    t.SetLocalEulerAngles(c.degrees);
    ExpectNear(t.forward(), c.forward);
    ExpectNear(t.up(), c.up);
    // With 90 degrees about x, different triples describe one and the same turn. The angles read
    // back are therefore compared as a rotation, not number by number.
    ExpectSameRotation(Transform::EulerToQuat(t.localEulerAngles()), t.localRotation());
  }
  t.SetLocalEulerAngles({30.0f, 45.0f, 60.0f});
  ExpectNear(t.localEulerAngles(), {30.0f, 45.0f, 60.0f}, 1e-3f);
  t.SetLocalEulerAngles({-45.0f, 0.0f, -30.0f});
  ExpectNear(t.localEulerAngles(), {315.0f, 0.0f, 330.0f}, 1e-3f);  // read back in 0..360
}

TEST_F(Transforms, ReparentingKeepsTheWorldPoseOrTheLocalOne) {
  for (bool worldPositionStays : {true, false}) {
    SCOPED_TRACE(worldPositionStays);
    Transform& holder = engine.CreateObject("Holder").transform();
    holder.SetLocalPosition({5.0f, 5.0f, 0.0f});
    holder.SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
    holder.SetLocalScale(glm::vec3(2.0f));
    Transform& item = engine.CreateObject("Item").transform();
    item.SetLocalPosition({1.0f, 2.0f, 3.0f});
    item.SetLocalEulerAngles({0.0f, 30.0f, 0.0f});

    item.SetParent(&holder, worldPositionStays);
    ASSERT_EQ(item.parent(), &holder);
    if (worldPositionStays) {
      // To stay in place under the holder the item needs new local values: (1, 2, 3) less (5, 5,
      // 0) is (-4, -3, 3), turned back about z it is (-3, 4, 3), and halved it is (-1.5, 2, 1.5).
      // Its local scale must drop to 0.5 for the world scale to remain 1.
      ExpectNear(item.position(), {1.0f, 2.0f, 3.0f});
      ExpectSameRotation(item.rotation(), Transform::EulerToQuat({0.0f, 30.0f, 0.0f}));
      ExpectNear(item.lossyScale(), glm::vec3(1.0f));
    } else {
      ExpectNear(item.localPosition(), {1.0f, 2.0f, 3.0f});
      // Here the item jumps: (1, 2, 3) doubled is (2, 4, 6), a quarter turn about z makes it (-4,
      // 2, 6), and the holder's offset brings it to (1, 7, 6).
      ExpectNear(item.position(), holder.TransformPoint({1.0f, 2.0f, 3.0f}));
      ExpectNear(item.localScale(), glm::vec3(1.0f));
    }

    glm::vec3 before = item.position();
    item.SetParent(nullptr, true);  // back to a root of the same scene
    ExpectNear(item.position(), before);
    EXPECT_EQ(item.gameObject().scene(), &engine.scenes().persistentScene());
    const auto& roots = engine.scenes().persistentScene().rootObjects();
    EXPECT_NE(std::find(roots.begin(), roots.end(), &item.gameObject()), roots.end());
    // The item is a root again by now, so it is destroyed by its own call and not through the
    // holder. The next pass creates objects with the same names.
    engine.Destroy(holder.gameObject());
    engine.Destroy(item.gameObject());
    Step();
  }
}

// World matrices are kept between changes: whatever changes a parent's pose (or a UI
// parent's rectangle) must show in every transform below it, as a fresh product does.
TEST_F(Transforms, KeptWorldMatricesFollowEveryChangeAbove) {
  Transform& root = engine.CreateObject("Root").transform();
  Transform& middle = engine.CreateObject("Middle").transform();
  Transform& leaf = engine.CreateObject("Leaf").transform();
  Transform& other = engine.CreateObject("Other").transform();
  middle.SetParent(&root, false);
  leaf.SetParent(&middle, false);
  middle.SetLocalPosition({0.0f, 1.0f, 0.0f});
  leaf.SetLocalPosition({1.0f, 0.0f, 0.0f});
  other.SetLocalPosition({0.0f, 0.0f, 7.0f});
  // The product of the local poses up the chain, worked out afresh.
  auto fresh = [](const Transform& t) {
    // Walking from the transform up to its root, each parent is multiplied on from the left, which
    // gives root * middle * leaf. Only local values are read, so the result does not depend on a
    // world matrix kept earlier.
    glm::mat4 m(1.0f);
    for (const Transform* at = &t; at != nullptr; at = at->parent()) {
      glm::mat4 local =
          glm::translate(glm::mat4(1.0f), at->localPosition()) * glm::mat4_cast(at->localRotation());
      // glm::scale multiplies on the right, so a local pose is translation * rotation * scale: a
      // point is scaled first and moved last.
      m = glm::scale(local, at->localScale()) * m;
    }
    return m;
  };
  struct Change {
    const char* what;
    std::function<void()> apply;
  };
  // The changes build on each other and their order matters. Moving the new parent tests something
  // only while middle is under it, and the last entry needs middle to have left it again.
  const Change changes[] = {
      {"root moves",
       [&] {
         root.SetLocalPosition({3.0f, 0.0f, 0.0f});
       }},
      {"root turns", [&] { root.SetLocalRotation(glm::angleAxis(0.5f, glm::vec3(0, 1, 0))); }},
      {"root turns by Euler angles",
       [&] {
         root.SetLocalEulerAngles({10.0f, 20.0f, 30.0f});
       }},
      {"root scales",
       [&] {
         // Uneven scale above a turned child shears it, and a position, a rotation and a scale
         // cannot express that. Whole matrices are compared below for this reason.
         root.SetLocalScale({2.0f, 1.0f, 0.5f});
       }},
      {"middle turns in the world", [&] { middle.SetRotation(glm::angleAxis(1.0f, glm::vec3(1, 0, 0))); }},
      {"middle moves in the world",
       [&] {
         middle.SetPosition({-1.0f, 2.0f, 0.5f});
       }},
      {"middle goes under another parent", [&] { middle.SetParent(&other, false); }},
      {"the new parent moves",
       [&] {
         other.SetLocalPosition({0.0f, -4.0f, 0.0f});
       }},
      {"middle becomes a root keeping its pose", [&] { middle.SetParent(nullptr, true); }},
      {"its old parent moves, which no longer matters",
       [&] {
         other.SetLocalPosition({9.0f, 9.0f, 9.0f});
       }},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.what);
    (void)leaf.localToWorldMatrix();  // kept from here on
    (void)leaf.worldToLocalMatrix();
    // The change comes after both matrices were read, so an outdated kept matrix would show up in
    // the checks that follow.
    change.apply();
    for (const Transform* t : {&root, &middle, &leaf}) {
      glm::mat4 expected = fresh(*t), actual = t->localToWorldMatrix();
      // The bottom row is left out, as it is 0, 0, 0, 1 for a product of such poses.
      for (int c = 0; c < 4; ++c) ExpectNear(glm::vec3(actual[c]), glm::vec3(expected[c]));
      // A point sent out and back returns even if both directions are equally outdated. The matrix
      // check above rules that out for the way out, so this one tests the inverse.
      ExpectNear(t->InverseTransformPoint(t->TransformPoint({0.3f, -0.2f, 0.1f})), {0.3f, -0.2f, 0.1f});
    }
  }

  // Below a UI rectangle a position follows the rectangle's size, which is no pose.
  Transform& canvas = engine.CreateObject("Canvas", nullptr, true).transform();
  Transform& panel = engine.CreateObject("Panel", nullptr, true).transform();
  Transform& marker = engine.CreateObject("Marker").transform();
  panel.SetParent(&canvas, false);
  marker.SetParent(&panel, false);
  auto& panelRect = static_cast<RectTransform&>(panel);
  // Both anchors sit on the parent's upper corner, so the panel hangs on a point and not on a
  // stretch of the canvas. With a canvas of 100 by 100 that corner lies 50 from the centre on each
  // axis.
  panelRect.SetAnchorMin({1.0f, 1.0f});
  panelRect.SetAnchorMax({1.0f, 1.0f});
  static_cast<RectTransform&>(canvas).SetSizeDelta({100.0f, 100.0f});
  ExpectNear(marker.position(), {50.0f, 50.0f, 0.0f});
  // The marker's position was read just before, and no position, rotation or scale is set in
  // between. Half of 300 is 150, while y stays at 50.
  static_cast<RectTransform&>(canvas).SetSizeDelta({300.0f, 100.0f});
  ExpectNear(marker.position(), {150.0f, 50.0f, 0.0f});
}

TEST_F(Transforms, SiblingOrderPathsAndCycles) {
  Transform& root = engine.CreateObject("Root").transform();
  std::vector<Transform*> kids;
  for (const char* name : {"a", "b", "c"}) {
    kids.push_back(&engine.CreateObject(name).transform());
    kids.back()->SetParent(&root);
  }
  Transform& deep = engine.CreateObject("deep").transform();
  deep.SetParent(kids[1]);

  // Moving c to the front shifts the others back by one: a, b, c becomes c, a, b, and b goes from
  // index 1 to 2.
  kids[2]->SetSiblingIndex(0);
  EXPECT_EQ(root.children(), (std::vector<Transform*>{kids[2], kids[0], kids[1]}));
  EXPECT_EQ(kids[1]->GetSiblingIndex(), 2);
  kids[2]->SetAsLastSibling();
  EXPECT_EQ(root.GetChild(2), kids[2]);
  // Three children take the indices 0 to 2; an index past the end gives null and no error.
  EXPECT_EQ(root.GetChild(3), nullptr);

  EXPECT_EQ(root.Find("b/deep"), &deep);
  EXPECT_EQ(root.Find("b"), kids[1]);
  EXPECT_EQ(root.Find("deep"), nullptr);  // direct children only, unless given a path
  EXPECT_EQ(root.Find("a/deep"), nullptr);
  EXPECT_EQ(&deep.root(), &root);
  EXPECT_TRUE(deep.IsChildOf(root));

  // The chain is root, b, deep. With root under deep, a walk up the parents would never reach a
  // null parent and so never end.
  root.SetParent(&deep);  // would make a cycle: refused
  EXPECT_EQ(root.parent(), nullptr);
  EXPECT_EQ(deep.parent(), kids[1]);
}

TEST_F(Transforms, MovingUnderAnInactiveParentDisablesAndMovingOutEnables) {
  // The hooks expected below include no fixed-step call, so the fixed step is set to a full second
  // before the first frame runs.
  engine.time().SetFixedDeltaTime(1.0f);
  GameObject& shelf = engine.CreateObject("Shelf");
  shelf.SetActive(false);
  GameObject& item = engine.CreateObject("Item");
  // The item is still active here, which accounts for the first Awake and OnEnable; moving under
  // the shelf then adds OnDisable.
  item.AddComponent<Probe>();
  item.transform().SetParent(&shelf.transform());
  EXPECT_FALSE(item.activeInHierarchy());
  // This frame must add nothing to the list. Start, Update and LateUpdate come once, from the
  // second Step, after the item has left the shelf and been enabled again.
  Step();
  item.transform().SetParent(nullptr);
  Step();
  EXPECT_EQ(HooksOf("Item"), (std::vector<std::string>{"Awake", "OnEnable", "OnDisable", "OnEnable", "Start",
                                                       "Update", "LateUpdate"}));
}

TEST_F(Transforms, InstantiateAtAPoseUnderAParentPlacesItInTheWorld) {
  TemplateRef crate = engine.resources().LoadTemplate("Crate");
  Transform& shelf = engine.CreateObject("Shelf").transform();
  shelf.SetLocalPosition({10.0f, 0.0f, 0.0f});
  shelf.SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
  const glm::quat turn = Transform::EulerToQuat({0.0f, 0.0f, 45.0f});
  // The pose is meant in world space. Read as a local one it would put the copy at (13, 2, -1);
  // instead its local position has to come out as (-3, 2, -9).
  GameObject& copy = engine.Instantiate(*crate, {1.0f, 2.0f, 3.0f}, turn, &shelf);
  EXPECT_EQ(copy.transform().parent(), &shelf);
  ExpectNear(copy.transform().position(), {1.0f, 2.0f, 3.0f});
  ExpectSameRotation(copy.transform().rotation(), turn);
}

}  // namespace
}  // namespace engine::testing
