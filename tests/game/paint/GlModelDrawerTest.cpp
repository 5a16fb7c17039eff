// The model drawer on the GL device: a square shown through its painted texture is painted
// where the brush is, stays unpainted elsewhere, and is filled by the clears.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "game/paint/ModelDrawer.h"
#include "tests/engine/render/GlFixture.h"

namespace engine::testing {
namespace {

const Rgba WHITE{255, 255, 255, 255};
const Rgba RED{255, 0, 0, 255};
// Texel scales by this number, so it must match the side of the painted texture:
// TextureSize::Small gives 256, which PaintTest.cpp checks.
constexpr int SIZE = 256;

// A 2 x 2 square at z = 0 seen from both sides, UV 0..1 over it.
std::shared_ptr<Mesh> Square() {
  auto mesh = std::make_shared<Mesh>("Square");
  mesh->vertices = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
  mesh->uv = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  // The last six indices repeat the first two triangles with reversed winding, so face culling
  // cannot hide the square whichever way the camera looks at it.
  mesh->indices = {0, 1, 2, 0, 2, 3, 0, 2, 1, 0, 3, 2};
  mesh->RecalculateNormals();
  mesh->MarkChanged();
  return mesh;
}

class GlModelDrawer : public GlTest {
 protected:
  void SetUp() override {
    GlTest::SetUp();
    // A skip or fatal failure in the base SetUp only returns from that function, so it has to be
    // checked here before the engine is used.
    if (IsSkipped() || HasFatalFailure()) return;
    Scene* scene = &engine->scenes().persistentScene();
    GameObject& cameraObject = engine->CreateObject("Main Camera", scene);
    cameraObject.SetTag("MainCamera");
    cameraObject.transform().SetPosition({0, 0, -5});
    camera = &cameraObject.AddComponent<Camera>();
    camera->backgroundColor = {0, 0, 0, 1};

    mesh = Square();
    GameObject& square = engine->CreateObject("Square", scene);
    // The offset makes world and local coordinates differ, so a brush placed without the mesh's
    // matrix would paint the wrong texels.
    square.transform().SetPosition({0.5f, 0.0f, 0.0f});
    meshTransform = &square.transform();
    square.AddComponent<MeshFilter>().sharedMesh = mesh;
    auto& renderer = square.AddComponent<MeshRenderer>();
    renderer.SetSharedMaterial(MakeMaterial("Unlit"));
    material = renderer.material();

    GameObject& drawerObject = engine->CreateObject("ModelDrawer", scene);
    // The object stays inactive while the component is added and filled in. SetActive(true) then
    // wakes the drawer with these settings in place, which matters for the brush size because
    // later changes to that field are not picked up.
    drawerObject.SetActive(false);
    drawer = &drawerObject.AddComponent<ModelDraw::Scripts::ModelDrawer>();
    drawer->texSize = ModelDraw::Scripts::TextureSize::Small;
    drawer->islandFillerShader = std::make_shared<Shader>("IslandFiller");
    drawer->islandCheckerShader = std::make_shared<Shader>("IslandChecker");
    drawer->paintingShader = std::make_shared<Shader>("Painting");
    drawer->brushShape = nullptr;
    drawer->textureName = "_MainTex";
    // Blue differs from the red that the tests pass to SetBrushColor, so a red texel also proves
    // that the later colour is the one in use.
    drawer->brushColor = {0, 0, 1, 1};
    drawer->brushSize = 0.3f;
    drawer->brushHardness = 0.9f;
    drawer->brushFalloff = 0.5f;
    drawer->brushTransparency = 0.0f;
    drawer->clearColor = {1, 1, 1, 1};
    drawerObject.SetActive(true);
  }

  // The texel of the square's texture under its local point (x, y).
  Rgba Texel(float x, float y) {
    // The UVs run 0..1 while the local coordinates run -1..1, hence the shift and the halving:
    // (-0.5, 0.4) becomes texel (64, 179). Coordinates must stay below 1, since 1 would give
    // column 256, one past the last.
    RenderTexture* painted = drawer->PaintSurface()->PaintedTexture().get();
    return At(painted, static_cast<int>((x + 1) * 0.5f * SIZE), static_cast<int>((y + 1) * 0.5f * SIZE));
  }
  // The screen pixel over the world point p.
  Rgba Pixel(glm::vec3 p) {
    glm::vec3 s = camera->WorldToScreenPoint(p);
    return At(nullptr, static_cast<int>(s.x), static_cast<int>(s.y));
  }

  Camera* camera = nullptr;
  std::shared_ptr<Mesh> mesh;
  Transform* meshTransform = nullptr;
  std::shared_ptr<Material> material;
  ModelDraw::Scripts::ModelDrawer* drawer = nullptr;
};

TEST_F(GlModelDrawer, PaintsWhereTheBrushIsOnTheMovedMeshAndShowsIt) {
  // PaintSetup attaches the painting passes to the camera, yet the step before the first
  // UpdateParameters leaves the texture white because a new surface starts with its brush parked
  // far away from the mesh.
  drawer->PaintSetup(*meshTransform, mesh, material);
  drawer->SetBrushColor({1, 0, 0, 1});
  drawer->StartDrawing();
  Step();
  EXPECT_EQ(Texel(0, 0), WHITE) << "nothing is painted before the first brush position";

  // World (0.0, 0.4) is the square's local (-0.5, 0.4): the matrix is read on each call.
  drawer->UpdateParameters({0.0f, 0.4f, 0.0f});
  Step(2);
  EXPECT_EQ(Texel(-0.5f, 0.4f), RED);
  // This point is at world (1.1, -0.6), about 1.49 from the brush at (0.0, 0.4), while the brush
  // size is 0.3.
  EXPECT_EQ(Texel(0.6f, -0.6f), WHITE) << "out of the brush's reach";
  EXPECT_EQ(Pixel({0.0f, 0.4f, 0.0f}), RED) << "the square shows its painted texture";
  EXPECT_EQ(Pixel({1.1f, -0.6f, 0.0f}), WHITE);
  Screenshot("model_drawer_painted");
  Screenshot("model_drawer_texture", drawer->PaintSurface()->PaintedTexture().get());

  // Off the hat and reset: nothing more is painted.
  for (glm::vec3 far : {glm::vec3(std::numeric_limits<float>::infinity()), drawer->OutOfBounds}) {
    // The first round sends an infinite position through UpdateParameters and the second parks the
    // brush through ResetBrush. Both must leave the white texel white and also keep the red one,
    // as paint already laid down does not depend on where the brush is now.
    if (far == drawer->OutOfBounds)
      drawer->ResetBrush();
    else
      drawer->UpdateParameters(far);
    Step(2);
    EXPECT_EQ(Texel(0.6f, -0.6f), WHITE);
    EXPECT_EQ(Texel(-0.5f, 0.4f), RED);
  }
}

TEST_F(GlModelDrawer, ClearsFillTheWholeSurfaceAndStoppingKeepsIt) {
  drawer->PaintSetup(*meshTransform, mesh, material);
  drawer->SetBrushColor({1, 0, 0, 1});
  drawer->StartDrawing();
  drawer->UpdateParameters({0.5f, 0.0f, 0.0f});
  Step(2);
  // World (0.5, 0) is the middle of the moved square. The stroke has to have landed before the
  // clear, or the checks below would say nothing about painting.
  ASSERT_EQ(Texel(0, 0), RED);
  drawer->ClearWithBrushColor();
  drawer->StopDrawing();
  // StopDrawing takes off both attachments, the one made by PaintSetup and the one added by
  // StartDrawing.
  EXPECT_EQ(camera->commandBufferCount(), 0);
  Step(2);
  // The two corner points lie about 1.27 from the brush, well beyond its size of 0.3, so only the
  // clear can have made them red.
  for (glm::vec2 p : {glm::vec2(-0.9f, -0.9f), glm::vec2(0.9f, 0.9f), glm::vec2(0.0f, 0.0f)})
    EXPECT_EQ(Texel(p.x, p.y), RED);
  // No buffer is attached any more, so this shows that a clear reaches the textures without the
  // painting passes. The step after it draws the square again before the screen is read.
  drawer->ClearWithColor({0, 0, 1, 1});
  Step();
  EXPECT_EQ(Texel(0.3f, -0.2f), (Rgba{0, 0, 255, 255}));
  EXPECT_EQ(Pixel({0.8f, 0.3f, 0.0f}), (Rgba{0, 0, 255, 255})) << "the square shows the cleared texture";
  Screenshot("model_drawer_cleared");
}

}  // namespace
}  // namespace engine::testing
