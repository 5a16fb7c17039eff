// A kinematic body goes where it is moved, kept in its area and on the ground below it (not on
// its own collider), and ignores moves it cannot make.
#include <gtest/gtest.h>

#include <limits>

#include "engine/physics/KinematicBody.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace engine::testing {
namespace {

using Body = PhysicsTest;

KinematicBody& AddBody(Engine& engine, bool withOwnCollider) {
  GameObject& object = engine.CreateObject("Body");
  KinematicBody& body = object.AddComponent<KinematicBody>();
  if (withOwnCollider) {
    MeshCollider& own = object.AddComponent<MeshCollider>();
    own.sharedMesh = MakeBox(glm::vec3(0.5f));
  }
  return body;
}

TEST_F(Body, StaysInItsAreaAndIgnoresImpossibleMoves) {
  KinematicBody& body = AddBody(engine, false);
  body.isConfined = true;
  body.areaMin = {-2, 0, -3};
  body.areaMax = {2, 1, 3};
  body.MovePosition({1, 0.5f, -1});
  EXPECT_EQ(body.position(), glm::vec3(1, 0.5f, -1));
  body.MovePosition({5, -4, -9});
  EXPECT_EQ(body.position(), glm::vec3(2, 0, -3));
  body.MovePosition({std::numeric_limits<float>::quiet_NaN(), 0, 0});
  EXPECT_EQ(body.position(), glm::vec3(2, 0, -3));

  body.MoveRotation(glm::angleAxis(1.0f, glm::vec3(0, 1, 0)) * 3.0f);  // normalised
  EXPECT_NEAR(glm::length(body.rotation()), 1.0f, 1e-5f);
  EXPECT_NEAR(glm::dot(body.rotation(), glm::angleAxis(1.0f, glm::vec3(0, 1, 0))), 1.0f, 1e-5f);
  body.MoveRotation(glm::quat(0, 0, 0, 0));
  EXPECT_NEAR(glm::dot(body.rotation(), glm::angleAxis(1.0f, glm::vec3(0, 1, 0))), 1.0f, 1e-5f);
}

TEST_F(Body, StandsOnTheColliderBelowButNotOnItself) {
  AddCollider("Floor", MakeBox({5, 0.5f, 5}), {0, 0.5f, 0});  // top at y = 1 over |x|, |z| <= 5
  AddCollider("Step", MakeBox({1, 0.5f, 1}), {3, 1.5f, 0});   // top at y = 2 over 2 <= x <= 4
  KinematicBody& body = AddBody(engine, true);
  body.isStandingOnGround = true;
  struct Case {
    glm::vec3 to;
    float y;
    bool isGrounded;
  };
  const Case cases[] = {
      {{0, 1.3f, 0}, 1.0f, true},     // a little above the floor: down onto it
      {{-4, 0.2f, 4}, 1.0f, true},    // a little inside it: up onto it
      {{3, 1.0f, 0}, 2.0f, true},     // over the step
      {{9, 1.0f, 0}, 1.0f, false},    // past the floor's edge: nothing below, the height stays
      {{0, 30.0f, 0}, 30.0f, false},  // far above: out of the probe's reach
  };
  for (const Case& c : cases) {
    body.MovePosition(c.to);
    EXPECT_FLOAT_EQ(body.position().y, c.y) << c.to.x << "," << c.to.y << "," << c.to.z;
    EXPECT_EQ(body.isGrounded(), c.isGrounded) << c.to.x << "," << c.to.y << "," << c.to.z;
    EXPECT_FLOAT_EQ(body.position().x, c.to.x);
  }
}

}  // namespace
}  // namespace engine::testing
