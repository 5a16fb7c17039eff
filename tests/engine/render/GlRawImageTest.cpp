// A camera drawing into a render texture that a RawImage shows on the UI: what the camera
// sees appears inside the image's rectangle at the image's pixel size, only there, and the
// objects on the camera's own layer stay out of the screen camera's picture.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"
#include "tests/engine/render/GlFixture.h"

namespace engine::testing {
namespace {

constexpr int PREVIEW_LAYER = 5;

std::shared_ptr<Mesh> Square(float size) {
  auto mesh = std::make_shared<Mesh>("Square");
  float h = size * 0.5f;
  mesh->vertices = {{-h, -h, 0}, {-h, h, 0}, {h, h, 0}, {h, -h, 0}};
  mesh->uv = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  mesh->indices = {0, 1, 2, 0, 2, 3};
  mesh->RecalculateNormals();
  mesh->MarkChanged();
  return mesh;
}

class GlRawImage : public GlTest {
 protected:
  Camera& AddCamera(const std::string& name, glm::vec4 background, int cullingMask, float depth) {
    GameObject& object = engine->CreateObject(name);
    object.transform().SetLocalPosition({0, 0, -10});
    Camera& camera = object.AddComponent<Camera>();
    camera.orthographic = true;
    camera.orthographicSize = 1.0f;
    camera.backgroundColor = background;
    camera.cullingMask = cullingMask;
    camera.depth = depth;
    return camera;
  }
  Rgba Px(const std::vector<std::uint8_t>& rgba, glm::ivec2 size, int x, int y) const {
    std::size_t i =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(size.x) + static_cast<std::size_t>(x)) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
  }
};

TEST_F(GlRawImage, ShowsWhatItsCameraSeesInsideItsRectangle) {
  AddCamera("Screen", {0, 0, 0, 1}, 0, 0);  // clears the screen, draws no objects
  Camera& preview = AddCamera("Preview", {0, 0, 1, 1}, 1 << PREVIEW_LAYER, -1);
  GameObject& model = engine->CreateObject("Model");
  model.SetLayer(PREVIEW_LAYER);
  model.AddComponent<MeshFilter>().sharedMesh = Square(1.0f);  // half the view's height
  auto red = std::make_shared<Material>(std::make_shared<Shader>("Unlit"), "Red");
  red->SetColor("_Color", {1, 0, 0, 1});
  model.AddComponent<MeshRenderer>().SetSharedMaterial(red);

  GameObject& canvas = engine->CreateObject("Canvas", nullptr, true);
  canvas.AddComponent<ui::Canvas>();
  GameObject& view = engine->CreateObject("PreviewImage", nullptr, true);
  auto& rect = static_cast<RectTransform&>(view.transform());
  rect.SetParent(&canvas.transform(), false);
  rect.SetAnchorMin({0, 0});
  rect.SetAnchorMax({0, 0});
  rect.SetPivot({0, 0});
  rect.SetSizeDelta({80, 60});
  rect.SetAnchoredPosition({40, 30});
  auto& image = view.AddComponent<ui::RawImage>();
  image.sourceCamera = &preview;
  Step(2);

  ASSERT_NE(image.cameraTexture(), nullptr);
  EXPECT_EQ(image.cameraTexture()->width(), 80);
  EXPECT_EQ(image.cameraTexture()->height(), 60);
  EXPECT_EQ(preview.targetTexture, image.cameraTexture());
  glm::ivec2 size{0};
  std::vector<std::uint8_t> screen = Read(nullptr, &size);
  Screenshot("ui_raw_image_camera");
  const Rgba black{0, 0, 0, 255}, blue{0, 0, 255, 255}, red8{255, 0, 0, 255};
  // The camera's background fills the rectangle, the model sits in its middle.
  EXPECT_EQ(Px(screen, size, 42, 32), blue);
  EXPECT_EQ(Px(screen, size, 117, 87), blue);
  EXPECT_EQ(Px(screen, size, 80, 60), red8);
  // Outside the rectangle only the screen camera's clear: the model is not drawn there.
  for (glm::ivec2 p :
       {glm::ivec2(39, 60), glm::ivec2(121, 60), glm::ivec2(80, 29), glm::ivec2(80, 91), glm::ivec2(10, 10)})
    EXPECT_EQ(Px(screen, size, p.x, p.y), black) << p.x << "," << p.y;

  // A new size makes a new texture of that size; switched off, the camera stops drawing.
  rect.SetSizeDelta({40, 40});
  Step();
  EXPECT_EQ(image.cameraTexture()->width(), 40);
  view.SetActive(false);
  EXPECT_FALSE(preview.enabled());
  view.SetActive(true);
  EXPECT_TRUE(preview.enabled());
}

}  // namespace
}  // namespace engine::testing
