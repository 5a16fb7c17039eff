// Rays from screen points: they start on the near plane and every point on them projects
// back onto the screen point, for perspective and orthographic cameras; a screen point over
// a collider finds the surface point drawn there.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/render/Camera.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace engine::testing {
namespace {

using CameraRays = PhysicsTest;

Camera& AddCamera(Engine& engine, bool orthographic, glm::vec3 position, glm::quat rotation) {
  GameObject& object = engine.CreateObject("Camera");
  object.SetTag("MainCamera");
  object.transform().SetPosition(position);
  object.transform().SetRotation(rotation);
  Camera& camera = object.AddComponent<Camera>();
  camera.orthographic = orthographic;
  camera.fieldOfView = 50.0f;
  camera.orthographicSize = 4.0f;
  camera.nearClipPlane = 0.5f;
  return camera;
}

TEST_F(CameraRays, ScreenPointRaysProjectBackOntoTheirPoint) {
  engine.input().SetScreenSize({720, 1280});
  const glm::quat turn = glm::angleAxis(0.6f, glm::normalize(glm::vec3(0.3f, 1, -0.2f)));
  for (bool orthographic : {false, true}) {
    SCOPED_TRACE(orthographic ? "orthographic" : "perspective");
    Camera& camera = AddCamera(engine, orthographic, {2, 3, -7}, turn);
    for (glm::vec2 screen : {glm::vec2(360, 640), glm::vec2(0, 0), glm::vec2(720, 1280), glm::vec2(100, 1000),
                             glm::vec2(-50, 1400)}) {
      SCOPED_TRACE(::testing::Message() << screen.x << ", " << screen.y);
      Ray ray = camera.ScreenPointToRay({screen, 0.0f});
      EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
      glm::vec3 start = camera.WorldToScreenPoint(ray.origin);
      EXPECT_NEAR(start.x, screen.x, 1e-2f);
      EXPECT_NEAR(start.y, screen.y, 1e-2f);
      EXPECT_NEAR(start.z, camera.nearClipPlane, 1e-4f);
      for (float distance : {1.0f, 10.0f, 200.0f}) {
        glm::vec3 back = camera.WorldToScreenPoint(ray.GetPoint(distance));
        EXPECT_NEAR(back.x, screen.x, 2e-2f);
        EXPECT_NEAR(back.y, screen.y, 2e-2f);
        EXPECT_GT(back.z, start.z);  // further along is deeper in front of the camera
      }
      // ScreenToWorldPoint at the ray's depth lands on the ray.
      glm::vec3 onRay = ray.GetPoint(5.0f);
      glm::vec3 world = camera.ScreenToWorldPoint({screen, camera.WorldToScreenPoint(onRay).z});
      EXPECT_NEAR(glm::length(world - onRay), 0.0f, 1e-3f);
    }
    // The centre looks straight ahead; orthographic rays all run parallel to it.
    glm::vec3 forward = camera.transform().forward();
    EXPECT_NEAR(glm::length(camera.ScreenPointToRay({360, 640, 0}).direction - forward), 0.0f, 1e-5f);
    if (orthographic)
      EXPECT_NEAR(glm::length(camera.ScreenPointToRay({10, 1200, 0}).direction - forward), 0.0f, 1e-5f);
    else
      EXPECT_LT(glm::dot(camera.ScreenPointToRay({10, 1200, 0}).direction, forward), 0.95f);
    camera.gameObject().SetActive(false);
  }
}

TEST_F(CameraRays, AScreenPointOverAColliderFindsTheSurfacePointDrawnThere) {
  engine.input().SetScreenSize({1080, 1920});
  MeshCollider& hat =
      AddCollider("Hat", MakeSphere(1.5f, 40, 60), {0.5f, 1, 4}, glm::quat(1, 0, 0, 0), {1, 0.6f, 1});
  hat.gameObject().SetTag("Hat");
  for (bool orthographic : {false, true}) {
    SCOPED_TRACE(orthographic ? "orthographic" : "perspective");
    // Looking down at the hat from above and in front.
    glm::quat down = glm::angleAxis(glm::radians(35.0f), glm::vec3(1, 0, 0));
    Camera& camera = AddCamera(engine, orthographic, {0.5f, 5, -3}, down);
    // A point on the side of the ellipsoid that faces the camera.
    glm::vec3 surface = hat.transform().TransformPoint(glm::normalize(glm::vec3(0.3f, 0.6f, -0.7f)) * 1.5f);
    glm::vec3 screen = camera.WorldToScreenPoint(surface);
    RaycastHit hit;
    ASSERT_TRUE(PhysicsScene::Raycast(engine, camera.ScreenPointToRay({screen.x, screen.y, 0}), hit));
    EXPECT_TRUE(hit.CompareTag("Hat"));
    EXPECT_NEAR(glm::length(hit.point - surface), 0.0f, 0.02f);  // within the facets' flattening
    EXPECT_LT(glm::dot(hit.normal, camera.transform().forward()), 0.0f);
    // A screen corner looks past it.
    EXPECT_FALSE(PhysicsScene::Raycast(engine, camera.ScreenPointToRay({0, 0, 0}), hit));
    camera.gameObject().SetActive(false);
  }
}

}  // namespace
}  // namespace engine::testing
