// Named objects on the screen: UI rectangles by name or path, the first active one winning;
// meshes through the main camera, skinned ones where their bones put them; nothing for what
// is missing, inactive or behind the camera.
#include "program/ScreenLocator.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace {

using program::LocateOnScreen;

constexpr glm::vec2 SCREEN{720, 1280};

struct Screen : ::testing::Test {
  engine::Engine engine{MILLINER_SOURCE_DIR "/assets"};

  void SetUp() override { engine.input().SetScreenSize(glm::ivec2(SCREEN)); }

  // A full-screen window drawn at twice its size, as a canvas scales its layout, holding a
  // 200x100 button whose centre is `buttonAt` from the middle of its bottom edge.
  engine::RectTransform& AddWindow(const std::string& name, glm::vec2 buttonAt) {
    auto& window = static_cast<engine::RectTransform&>(engine.CreateObject(name, nullptr, true).transform());
    window.SetPivot({0, 0});
    window.SetSizeDelta(SCREEN / 2.0f);
    window.SetLocalScale({2, 2, 1});
    window.SetLocalPosition({0, 0, 0});
    auto& button =
        static_cast<engine::RectTransform&>(engine.CreateObject("PlayButton", nullptr, true).transform());
    button.SetParent(&window, false);
    button.SetAnchorMin({0.5f, 0});
    button.SetAnchorMax({0.5f, 0});
    button.SetSizeDelta({200, 100});
    button.SetAnchoredPosition(buttonAt);
    return window;
  }

  engine::Camera& AddCamera() {
    engine::GameObject& object = engine.CreateObject("Camera");
    object.SetTag("MainCamera");
    auto& camera = object.AddComponent<engine::Camera>();
    camera.fieldOfView = 60.0f;
    return camera;
  }

  // A unit square facing the camera, as a plain mesh or skinned to one bone at `bone`.
  engine::GameObject& AddSquare(const std::string& name, glm::vec3 at, std::optional<glm::vec3> bone = {}) {
    auto mesh = std::make_shared<engine::Mesh>(name);
    mesh->vertices = {{-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}};
    mesh->indices = {0, 1, 2, 0, 2, 3};
    engine::GameObject& object = engine.CreateObject(name);
    object.transform().SetPosition(at);
    if (!bone) {
      object.AddComponent<engine::MeshFilter>().sharedMesh = mesh;
      object.AddComponent<engine::MeshRenderer>();
      return object;
    }
    mesh->boneIndices.assign(4, glm::ivec4(0));
    mesh->boneWeights.assign(4, glm::vec4(1, 0, 0, 0));
    mesh->bindPoses = {glm::mat4(1.0f)};
    engine::GameObject& boneObject = engine.CreateObject(name + "Bone");
    boneObject.transform().SetPosition(*bone);
    auto& skinned = object.AddComponent<engine::SkinnedMeshRenderer>();
    skinned.sharedMesh = mesh;
    skinned.bones = {&boneObject.transform()};
    return object;
  }
};

TEST_F(Screen, FindsUiRectanglesByNameAndPathSkippingInactiveOnes) {
  engine::RectTransform& hidden = AddWindow("Shop", {-200, 500});
  hidden.gameObject().SetActive(false);
  AddWindow("Main", {0, 100});
  AddWindow("Victory", {0, 600});
  struct Case {
    const char* path;
    std::optional<glm::vec2> centre;
  };
  const Case cases[] = {
      {"PlayButton", glm::vec2{360, 200}},  // the inactive window's button is not the first
      {"Victory/PlayButton", glm::vec2{360, 1200}},
      {"Main", glm::vec2{360, 640}},
      {"Shop/PlayButton", std::nullopt},
      {"Shop", std::nullopt},
      {"Main/Nothing", std::nullopt},
      {"Nothing", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    auto box = LocateOnScreen(engine, c.path);
    ASSERT_EQ(box.has_value(), c.centre.has_value());
    if (!box) continue;
    EXPECT_NEAR(box->point.x, c.centre->x, 1e-3f);
    EXPECT_NEAR(box->point.y, c.centre->y, 1e-3f);
    EXPECT_NEAR((box->min.x + box->max.x) / 2, c.centre->x, 1e-3f);
    EXPECT_NEAR((box->min.y + box->max.y) / 2, c.centre->y, 1e-3f);
  }
  auto button = LocateOnScreen(engine, "PlayButton");
  ASSERT_TRUE(button);
  EXPECT_NEAR(button->max.x - button->min.x, 400, 1e-3f);
  EXPECT_NEAR(button->max.y - button->min.y, 200, 1e-3f);
}

TEST_F(Screen, BoxesMeshesThroughTheMainCameraAsTheyAreDrawn) {
  engine::Camera& camera = AddCamera();
  AddSquare("Plain", {1, 0, 5});
  AddSquare("Skinned", {0, 0, 5}, glm::vec3{-1, 0, 5});  // the bone, not the object, places it
  AddSquare("Behind", {0, 0, -5});
  for (auto [name, centre] :
       {std::pair{"Plain", glm::vec3{1, 0, 5}}, std::pair{"Skinned", glm::vec3{-1, 0, 5}}}) {
    SCOPED_TRACE(name);
    auto box = LocateOnScreen(engine, name);
    ASSERT_TRUE(box);
    const glm::vec3 expected = camera.WorldToScreenPoint(centre);
    EXPECT_NEAR((box->min.x + box->max.x) / 2, expected.x, 0.5f);
    EXPECT_NEAR((box->min.y + box->max.y) / 2, expected.y, 0.5f);
    const glm::vec3 corner = camera.WorldToScreenPoint(centre + glm::vec3(0.5f, 0.5f, 0));
    EXPECT_NEAR(box->max.x, corner.x, 0.5f);
    EXPECT_NEAR(box->max.y, corner.y, 0.5f);
    // The point is one of the mesh's own projected vertices, inside the box.
    EXPECT_TRUE(glm::all(glm::greaterThanEqual(box->point, box->min)) &&
                glm::all(glm::lessThanEqual(box->point, box->max)));
    EXPECT_NEAR(std::abs(box->point.x - expected.x), std::abs(corner.x - expected.x), 0.5f);
  }
  EXPECT_FALSE(LocateOnScreen(engine, "Behind"));
  camera.gameObject().SetActive(false);
  EXPECT_FALSE(LocateOnScreen(engine, "Plain"));  // no main camera to see it through
}

}  // namespace
