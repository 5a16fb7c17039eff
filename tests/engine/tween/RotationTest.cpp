#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "TweenTestSupport.h"
#include "engine/tween/TweenManager.h"

namespace {

using engine::tween::Ease;
using engine::tween::RotateMode;
using engine::tween::TweenManager;
using namespace tween_test;

const glm::vec3 UP(0.0f, 1.0f, 0.0f);

// Same rotation, whatever the sign of the quaternion.
void ExpectSameRotation(const glm::quat& a, const glm::quat& b) {
  EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-5f)
      << "angle apart: " << glm::degrees(glm::angle(a * glm::inverse(b)));
}

TEST(Rotation, QuaternionTweenTurnsTheShortWay) {
  TweenManager tweens;
  glm::quat q(1.0f, 0.0f, 0.0f, 0.0f);
  const glm::quat end = glm::angleAxis(glm::radians(270.0f), UP);  // the short way is -90
  tweens.To(Get(q), Set(q), end, 1.0f).SetEase(Ease::Linear);
  tweens.Update(0.5f);
  ExpectSameRotation(q, glm::angleAxis(glm::radians(-45.0f), UP));
  tweens.Update(0.5f);
  EXPECT_EQ(q, end);
}

TEST(Rotation, EulerModes) {
  struct Case {
    RotateMode mode;
    glm::vec3 start;
    glm::vec3 end;
    glm::vec3 half;
    glm::vec3 last;
  };
  const Case cases[] = {
      // Shortest: 350 -> 10 crosses 360 instead of turning back 340 degrees; the end is the target modulo
      // 360.
      {RotateMode::Shortest, {0, 350, 0}, {0, 10, 0}, {0, 360, 0}, {0, 370, 0}},
      {RotateMode::Shortest, {0, 0, 0}, {-90, 0, 200}, {-45, 0, -80}, {-90, 0, -160}},
      // Beyond360: the whole difference, a coin spin of 540 is one and a half turns.
      {RotateMode::Beyond360, {0, 0, 0}, {0, 0, 540}, {0, 0, 270}, {0, 0, 540}},
      {RotateMode::Beyond360, {0, 350, 0}, {0, 10, 0}, {0, 180, 0}, {0, 10, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    TweenManager tweens;
    glm::vec3 euler = c.start;
    tweens.RotateEuler(Get(euler), Set(euler), c.end, 1.0f, c.mode).SetEase(Ease::Linear);
    tweens.Update(0.5f);
    EXPECT_NEAR(glm::distance(euler, c.half), 0.0f, 1e-4f) << euler.x << " " << euler.y << " " << euler.z;
    tweens.Update(0.5f);
    EXPECT_NEAR(glm::distance(euler, c.last), 0.0f, 1e-4f) << euler.x << " " << euler.y << " " << euler.z;
  }
}

TEST(Rotation, LocalAxesAddTurnsAboutTheObjectsOwnAxis) {
  TweenManager tweens;
  const glm::quat tilted = glm::angleAxis(glm::radians(90.0f), glm::vec3(1.0f, 0.0f, 0.0f));
  glm::quat q = tilted;
  tweens.RotateLocalAxes(Get(q), Set(q), glm::vec3(0.0f, 360.0f, 0.0f), 1.0f).SetEase(Ease::Linear);
  tweens.Update(0.25f);
  // A quarter turn about the tilted object's own up axis, not the world's.
  ExpectSameRotation(q, tilted * glm::angleAxis(glm::radians(90.0f), UP));
  const glm::vec3 ownUp = tilted * UP;
  EXPECT_NEAR(glm::distance(q * UP, ownUp), 0.0f, 1e-5f);  // the axis it turns about stays put
  tweens.Update(0.75f);
  ExpectSameRotation(q, tilted);  // a full turn
}

}  // namespace
