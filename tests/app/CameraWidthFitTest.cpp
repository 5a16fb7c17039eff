// The game camera on screens of every shape: the field of view it takes for a screen shape, and,
// in the real game scene (null device), that the rays along the top of the screen meet the
// workshop's walls below the cornice in the start view, the creation view and the moves
// between them, while the hat keeps its place across the width on tall phones.
#include "app/CameraWidthFit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "content/meshes/WorkshopGenerator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/creation/view/CameraMover.h"
#include "platform/headless/HeadlessBackend.h"
#include "program/GameRunner.h"
#include "tests/support/GameRun.h"
#include "tests/support/TempFolder.h"

namespace {

constexpr float DT = 1.0f / 60;

TEST(CameraWidthFit, WidensTheVerticalViewOnlyBelowTheReferenceShape) {
  const float reference = 9.0f / 16.0f;
  // The horizontal half-angle's tangent at the reference, which narrower screens keep.
  const float horizontal = std::tan(glm::radians(25.0f)) * reference;
  struct Case {
    float widthOverHeight;
    float fieldOfView;
  };
  const Case cases[] = {
      {reference, 50.0f},
      {16.0f / 9.0f, 50.0f},  // landscape keeps the authored view
      {1.0f, 50.0f},
      {9.0f / 19.5f, glm::degrees(2.0f * std::atan(horizontal * 19.5f / 9.0f))},
      {9.0f / 21.0f, glm::degrees(2.0f * std::atan(horizontal * 21.0f / 9.0f))},
      {0.0f, 50.0f},  // no screen yet
      {-1.0f, 50.0f},
      {std::numeric_limits<float>::quiet_NaN(), 50.0f},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(Core::CameraWidthFit::FieldOfViewFor(50.0f, reference, c.widthOverHeight), c.fieldOfView,
                1e-3f)
        << c.widthOverHeight;
  EXPECT_NEAR(Core::CameraWidthFit::FieldOfViewFor(50.0f, reference, 9.0f / 21.0f), 63.0f, 0.5f);
}

engine::GameObject* FindObject(engine::Scene& scene, const std::string& name) {
  for (engine::GameObject* root : scene.rootObjects())
    if (root->name() == name) return root;
  return nullptr;
}

struct GameCamera {
  explicit GameCamera(glm::ivec2 size) : backend(size) {
    engine::Log::SetEchoToStderr(false);
    std::string error;
    EXPECT_TRUE(test_support::StartGame(runner, test_support::GameRunOptions(folder, DT), backend, &error))
        << error;
    for (int i = 0; i < 600 && camera == nullptr; ++i) {
      runner->Frame();
      engine::Scene* game = test_support::LoadedScene(*runner, "Game");
      if (game == nullptr) continue;
      engine::GameObject* workshopObject = FindObject(*game, "Workshop");
      engine::GameObject* rig = FindObject(*game, "CameraRig");
      if (workshopObject == nullptr || rig == nullptr || rig->transform().childCount() == 0) continue;
      workshop = workshopObject->transform().position();
      engine::GameObject& cameraObject = rig->transform().GetChild(0)->gameObject();
      camera = cameraObject.GetComponent<engine::Camera>();
      mover = cameraObject.GetComponent<Game::View::CameraMover>();
    }
    runner->Frame();
  }
  ~GameCamera() {
    runner.reset();
    engine::Log::SetEchoToStderr(true);
  }

  // How far below the ceiling band (cornice and beams, 1 unit deep) the highest ray along
  // the top of the screen meets the back or a side wall; negative when it shows the ceiling.
  float TopClearance() const {
    const content::WorkshopLayout room;
    const float ceiling = workshop.y + room.floorY + room.wallHeight - 1.0f;
    const float backWall = workshop.z - room.backZ;  // the room is turned half round
    glm::ivec2 size = camera->pixelSize();
    float clearance = std::numeric_limits<float>::max();
    for (int i = 0; i <= 8; ++i) {
      float x = static_cast<float>(size.x) * static_cast<float>(i) / 8.0f;
      engine::Ray ray = camera->ScreenPointToRay({x, static_cast<float>(size.y), 0.0f});
      float t = ray.direction.z > 0.0f ? (backWall - ray.origin.z) / ray.direction.z
                                       : std::numeric_limits<float>::max();
      if (std::abs(ray.direction.x) > 1e-6f)
        t = std::min(
            t, ((ray.direction.x > 0.0f ? room.halfWidth : -room.halfWidth) + workshop.x - ray.origin.x) /
                   ray.direction.x);
      clearance = std::min(clearance, ceiling - (ray.origin.y + ray.direction.y * t));
    }
    return clearance;
  }
  // Where the hat's place on the table and a point at a wide brim's edge fall across the
  // screen, as fractions of its width.
  glm::vec2 HatAcross() const {
    float width = static_cast<float>(camera->pixelSize().x);
    return {camera->WorldToScreenPoint(workshop).x / width,
            camera->WorldToScreenPoint(workshop + glm::vec3(4.0f, 0.0f, 0.0f)).x / width};
  }

  test_support::TempFolder folder{"camera-fit"};
  engine::LogCapture log;
  platform::HeadlessBackend backend;
  std::unique_ptr<program::GameRunner> runner;
  engine::Camera* camera = nullptr;
  Game::View::CameraMover* mover = nullptr;
  glm::vec3 workshop{0.0f};
};

TEST(CameraWidthFit, TheWorkshopFillsEveryPortraitAndLandscapeScreenWithoutItsCeiling) {
  glm::vec2 referenceStart{0.0f}, referenceCreation{0.0f};
  const glm::ivec2 sizes[] = {{540, 960}, {540, 1170}, {540, 1200}, {540, 1260}, {960, 540}, {1170, 540}};
  for (glm::ivec2 size : sizes) {
    SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y));
    GameCamera game(size);
    ASSERT_NE(game.camera, nullptr) << "the game scene's camera";
    ASSERT_NE(game.mover, nullptr);
    EXPECT_GT(game.TopClearance(), 0.3f) << "start view";
    glm::vec2 start = game.HatAcross();
    // Into the creation view and back, every frame of both moves.
    game.mover->MoveToCreation();
    for (int i = 0; i < 90; ++i) {
      game.runner->Frame();
      ASSERT_GT(game.TopClearance(), 0.3f) << "moving to the creation view, frame " << i;
    }
    glm::vec2 creation = game.HatAcross();
    game.mover->MoveToStart();
    for (int i = 0; i < 90; ++i) {
      game.runner->Frame();
      ASSERT_GT(game.TopClearance(), 0.3f) << "moving back, frame " << i;
    }
    if (size.x * 16 == size.y * 9) {
      referenceStart = start;
      referenceCreation = creation;
    } else if (size.y > size.x) {
      // Tall phones see the hat across the same share of the width as a 9:16 screen.
      EXPECT_NEAR(start.x, referenceStart.x, 0.005f);
      EXPECT_NEAR(start.y, referenceStart.y, 0.005f);
      EXPECT_NEAR(creation.x, referenceCreation.x, 0.005f);
      EXPECT_NEAR(creation.y, referenceCreation.y, 0.005f);
    }
    for (const std::string& e : game.log.Errors()) ADD_FAILURE() << e;
  }
}

}  // namespace
