// The GL device on llvmpipe: clears and read-back, meshes drawn by a camera where the
// camera's projection puts them, keyword variants, skinning, blits, failing shaders.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <tuple>
#include <vector>

#include "engine/core/AuthoredData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystems.h"
#include "engine/render/Camera.h"
#include "engine/render/CommandBuffer.h"
#include "engine/render/Renderer.h"
#include "tests/engine/render/GlFixture.h"
#include "tests/support/ErrorLines.h"

namespace engine::testing {
namespace {

// A square of edge `size` in the xy plane around the origin, its front (normal -z) toward
// a camera looking down +z.
std::shared_ptr<Mesh> Square(float size, const std::string& name = "Square") {
  auto mesh = std::make_shared<Mesh>(name);
  float h = size * 0.5f;
  mesh->vertices = {{-h, -h, 0}, {-h, h, 0}, {h, h, 0}, {h, -h, 0}};
  mesh->uv = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  mesh->indices = {0, 1, 2, 0, 2, 3};
  mesh->RecalculateNormals();
  mesh->RecalculateTangents();
  mesh->MarkChanged();
  return mesh;
}

std::shared_ptr<Texture> Solid(int w, int h, Rgba c) {
  auto t = std::make_shared<Texture>(w, h, "solid");
  for (std::size_t i = 0; i < t->pixels().size(); i += 4) {
    t->pixels()[i] = static_cast<std::uint8_t>(c.r);
    t->pixels()[i + 1] = static_cast<std::uint8_t>(c.g);
    t->pixels()[i + 2] = static_cast<std::uint8_t>(c.b);
    t->pixels()[i + 3] = static_cast<std::uint8_t>(c.a);
  }
  t->MarkChanged();
  return t;
}

class GlDevice : public GlTest {
 protected:
  Camera& AddCamera(glm::vec3 position = {0, 0, -10}) {
    GameObject& object = engine->CreateObject("Camera");
    object.transform().SetLocalPosition(position);
    Camera& camera = object.AddComponent<Camera>();
    camera.backgroundColor = {0, 0, 0, 1};
    return camera;
  }
  MeshRenderer& AddSquare(glm::vec3 position, std::shared_ptr<Material> material, float size = 1.0f) {
    GameObject& object = engine->CreateObject("Square");
    object.transform().SetLocalPosition(position);
    object.AddComponent<MeshFilter>().sharedMesh = Square(size);
    MeshRenderer& renderer = object.AddComponent<MeshRenderer>();
    renderer.SetSharedMaterial(std::move(material));
    return renderer;
  }
  Rgba ScreenAt(glm::vec3 screenPoint) {
    return At(nullptr, static_cast<int>(screenPoint.x), static_cast<int>(screenPoint.y));
  }
};

TEST_F(GlDevice, ClearsRenderTexturesAndTheScreenAndReadsThemBack) {
  auto target = std::make_shared<RenderTexture>(8, 4, 0, "target");
  graphics->SetRenderTarget(target);
  graphics->ClearRenderTarget({1, 0, 0, 1});
  EXPECT_EQ(At(target.get(), 0, 0), (Rgba{255, 0, 0, 255}));
  EXPECT_EQ(At(target.get(), 7, 3), (Rgba{255, 0, 0, 255}));
  EXPECT_EQ(target->clearCount(), 1);

  Camera& camera = AddCamera();
  camera.backgroundColor = {0, 0.5f, 1, 1};
  Step();
  glm::ivec2 size{0};
  Read(nullptr, &size);
  EXPECT_EQ(size, glm::ivec2(SCREEN_W, SCREEN_H));
  EXPECT_TRUE(Near(At(nullptr, SCREEN_W - 1, SCREEN_H - 1), Rgba{0, 128, 255, 255}, 1));
  EXPECT_EQ(At(target.get(), 3, 2), (Rgba{255, 0, 0, 255})) << "a frame leaves other targets alone";
}

TEST_F(GlDevice, CommandsLimitedToARegionWriteOnlyInsideItAndAnEmptyOneNothing) {
  auto source = std::make_shared<RenderTexture>(16, 16, 0, "source");
  auto target = std::make_shared<RenderTexture>(16, 16, 0, "target");
  graphics->SetRenderTarget(source);
  graphics->ClearRenderTarget({1, 0, 0, 1});
  auto regions = std::make_shared<std::vector<PixelRegion>>(1, PixelRegion{{2, 3}, {6, 12}});
  auto buffer = std::make_shared<CommandBuffer>("limited");
  buffer->Blit(source, target, nullptr, regions);
  buffer->ClearRenderTarget({0, 0, 1, 1});  // clears are never limited
  buffer->Blit(source, target, nullptr, regions);
  const Rgba red{255, 0, 0, 255}, blue{0, 0, 255, 255}, black{0, 0, 0, 0};
  graphics->SetRenderTarget(target);
  graphics->ClearRenderTarget({0, 0, 0, 0});
  graphics->ExecuteCommandBuffer(*buffer);
  for (auto [x, y, expected] : {std::tuple{2, 3, red},
                                {5, 11, red},
                                {1, 3, blue},
                                {6, 5, blue},
                                {3, 2, blue},
                                {4, 12, blue},
                                {15, 15, blue}}) {
    SCOPED_TRACE(::testing::Message() << x << "," << y);
    EXPECT_EQ(At(target.get(), x, y), expected);
  }
  // Read as the buffer runs: an empty region, then none at all, write nothing.
  auto draw = std::make_shared<CommandBuffer>("empty");
  draw->Blit(source, target, nullptr, regions);
  (*regions)[0] = PixelRegion{{4, 4}, {4, 10}};
  for (int round = 0; round < 2; ++round) {
    graphics->SetRenderTarget(target);
    graphics->ClearRenderTarget({0, 0, 0, 0});
    graphics->ExecuteCommandBuffer(*draw);
    EXPECT_EQ(At(target.get(), 4, 4), black);
    regions->clear();
  }
  graphics->Blit(*source, *target);
  EXPECT_EQ(At(target.get(), 0, 0), red) << "a blit after the buffer covers the whole target again";
}

// A clear of a render texture that is no longer bound when it is read (a frame drew the
// screen in between, showing the texture) must still be seen: on llvmpipe the rasterizer
// threads may not have run it yet when the read starts.
TEST_F(GlDevice, ReadBackSeesTheLastClearOfATargetThatIsNoLongerBound) {
  auto target = std::make_shared<RenderTexture>(256, 256, 0, "target");
  auto other = std::make_shared<RenderTexture>(256, 256, 0, "other");
  AddCamera();
  auto shows = MakeMaterial("Unlit");
  shows->SetTexture("_MainTex", target);
  AddSquare({0, 0, 0}, shows, 4.0f);
  const Rgba colours[] = {{255, 0, 0, 255}, {0, 0, 255, 255}, {0, 255, 0, 255}, {255, 255, 0, 255}};
  for (int round = 0; round < 12; ++round) {
    const Rgba& earlier = colours[round % 4];
    const Rgba& later = colours[(round + 1) % 4];
    auto asColour = [](const Rgba& c) { return glm::vec4(c.r, c.g, c.b, c.a) / 255.0f; };
    graphics->SetRenderTarget(target);
    graphics->ClearRenderTarget(asColour(earlier));
    ASSERT_EQ(At(target.get(), 100, 100), earlier) << "round " << round;
    graphics->SetRenderTarget(other);
    graphics->ClearRenderTarget(asColour(later));
    graphics->SetRenderTarget(target);
    graphics->ClearRenderTarget(asColour(later));
    Step();
    ASSERT_EQ(At(target.get(), 200, 30), later) << "round " << round;
  }
}

// Front and back by the colour a two-sided material gives each side: culling the back
// faces leaves the front ones, also when the object's matrix mirrors them.
TEST_F(GlDevice, CullingBackFacesSkipsOnlyTheSideTurnedAway) {
  Camera& camera = AddCamera();
  auto material = MakeMaterial("Solid");
  material->SetColor("_Color", {0, 1, 0, 1});
  material->SetColor("_ColorBack", {1, 0, 0, 1});
  MeshRenderer& square = AddSquare({0, 0, 0}, material, 2.0f);
  const glm::vec3 centre = camera.WorldToScreenPoint({0, 0, 0});
  struct Case {
    const char* name;
    glm::vec3 euler, scale;
  };
  const Case cases[] = {{"as made", {0, 0, 0}, {1, 1, 1}},
                        {"turned round", {0, 180, 0}, {1, 1, 1}},
                        {"mirrored", {0, 0, 0}, {-1, 1, 1}},
                        {"turned round and mirrored", {0, 180, 0}, {-1, 1, 1}}};
  std::vector<bool> fronts;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    square.transform().SetLocalEulerAngles(c.euler);
    square.transform().SetLocalScale(c.scale);
    material->cullBackFaces = false;
    Step();
    const Rgba bothSides = ScreenAt(centre);
    ASSERT_TRUE(bothSides.g > 0 || bothSides.r > 0) << "drawn without culling";
    fronts.push_back(bothSides.g > bothSides.r);
    material->cullBackFaces = true;
    Step();
    EXPECT_EQ(ScreenAt(centre), fronts.back() ? bothSides : (Rgba{0, 0, 0, 255}));
  }
  EXPECT_NE(fronts[0], fronts[1]) << "turning round shows the other side";
  EXPECT_EQ(fronts[0], fronts[2]) << "mirroring keeps the side";
  EXPECT_EQ(fronts[1], fronts[3]);
}

TEST_F(GlDevice, MeshLandsWhereTheCameraProjectsItWithTheMaterialColour) {
  for (bool orthographic : {false, true}) {
    SCOPED_TRACE(orthographic ? "orthographic" : "perspective");
    Camera& camera = AddCamera();
    camera.orthographic = orthographic;
    auto green = MakeMaterial("Unlit");
    green->SetColor("_Color", {0, 1, 0, 1});
    MeshRenderer& square = AddSquare({2, 1, 0}, green);
    Step();
    Screenshot(orthographic ? "mesh_orthographic" : "mesh_perspective");
    glm::vec3 centre = camera.WorldToScreenPoint({2, 1, 0});
    glm::vec3 corner = camera.WorldToScreenPoint({2.45f, 1.45f, 0});
    glm::vec3 outside = camera.WorldToScreenPoint({2.6f, 1.0f, 0});
    glm::vec3 mirrored = camera.WorldToScreenPoint({-2, -1, 0});
    EXPECT_EQ(ScreenAt(centre), (Rgba{0, 255, 0, 255}));
    EXPECT_EQ(ScreenAt(corner), (Rgba{0, 255, 0, 255}));
    EXPECT_EQ(ScreenAt(outside), (Rgba{0, 0, 0, 255}));
    EXPECT_EQ(ScreenAt(mirrored), (Rgba{0, 0, 0, 255}));

    // Not in the camera's culling mask, or inactive: not drawn.
    square.gameObject().SetLayer(5);
    camera.cullingMask = ~(1 << 5);
    Step();
    EXPECT_EQ(ScreenAt(centre), (Rgba{0, 0, 0, 255}));
    camera.cullingMask = ~0;
    square.gameObject().SetActive(false);
    Step();
    EXPECT_EQ(ScreenAt(centre), (Rgba{0, 0, 0, 255}));
    engine->Destroy(camera.gameObject());
    engine->Destroy(square.gameObject());
    Step();
  }
}

TEST_F(GlDevice, OpaqueDepthAndTransparentBlendingBackToFront) {
  Camera& camera = AddCamera();
  auto red = MakeMaterial("Unlit");
  red->SetColor("_Color", {1, 0, 0, 1});
  auto blue = MakeMaterial("Unlit");
  blue->SetColor("_Color", {0, 0, 1, 1});
  AddSquare({0, 0, 1}, blue, 2.0f);  // behind, drawn after: the depth test keeps red in front
  AddSquare({0, 0, 0}, red, 1.0f);
  auto glass = MakeMaterial("Unlit");
  glass->SetColor("_Color", {1, 1, 1, 0.5f});
  glass->renderQueue = 3000;
  AddSquare({1.5f, 0, -1}, glass, 1.0f);
  Step();
  Screenshot("depth_and_blending");
  EXPECT_EQ(ScreenAt(camera.WorldToScreenPoint({0, 0, 0})), (Rgba{255, 0, 0, 255}));
  EXPECT_EQ(ScreenAt(camera.WorldToScreenPoint({0.8f, 0.8f, 1})), (Rgba{0, 0, 255, 255}));
  // Half white over black background.
  EXPECT_TRUE(Near(ScreenAt(camera.WorldToScreenPoint({1.9f, -0.4f, -1})), Rgba{128, 128, 128, 255}, 2));
}

TEST_F(GlDevice, KeywordSelectsTheShaderVariant) {
  Camera& camera = AddCamera();
  auto hat = MakeMaterial("Hat");
  hat->SetColor("_Color", {1, 1, 1, 1});
  hat->SetTexture("_MainTex", Solid(4, 4, {255, 0, 0, 255}));
  MeshRenderer& renderer = AddSquare({0, 0, 0}, hat, 2.0f);
  Step();
  Rgba plain = ScreenAt(camera.WorldToScreenPoint({0, 0, 0}));
  renderer.sharedMaterial()->EnableKeyword("USE_TEXTURE");
  Step();
  Screenshot("hat_textured");
  Rgba textured = ScreenAt(camera.WorldToScreenPoint({0, 0, 0}));
  EXPECT_GT(plain.g, 150) << plain;  // lit white
  EXPECT_GT(textured.r, 150) << textured;
  EXPECT_LT(textured.g, 60) << textured;  // the red texture shows
}

TEST_F(GlDevice, BackFacesShowTheBackColour) {
  Camera& camera = AddCamera();
  auto hat = MakeMaterial("Hat");
  hat->SetColor("_Color", {0, 1, 0, 1});
  hat->SetColor("_ColorBack", {1, 0, 0, 1});
  MeshRenderer& renderer = AddSquare({0, 0, 0}, hat, 2.0f);
  Step();
  Rgba front = ScreenAt(camera.WorldToScreenPoint({0, 0, 0}));
  renderer.transform().SetLocalRotation(glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0)));
  Step();
  Rgba back = ScreenAt(camera.WorldToScreenPoint({0, 0, 0}));
  EXPECT_GT(front.g, 100) << front;
  EXPECT_LT(front.r, 40) << front;  // a little highlight only
  EXPECT_GT(back.r, 100) << back;
  EXPECT_LT(back.g, 40) << back;
}

TEST_F(GlDevice, SkinnedMeshFollowsAMovedBone) {
  Camera& camera = AddCamera();
  GameObject& root = engine->CreateObject("Skinned");
  GameObject& boneA = engine->CreateObject("BoneA");
  GameObject& boneB = engine->CreateObject("BoneB");
  // Left half follows bone A, right half bone B (at x = 0.5 at bind time).
  auto mesh = std::make_shared<Mesh>("Strip");
  mesh->vertices = {{-1, -0.5f, 0}, {-1, 0.5f, 0}, {0, 0.5f, 0}, {0, -0.5f, 0}, {1, 0.5f, 0}, {1, -0.5f, 0}};
  mesh->indices = {0, 1, 2, 0, 2, 3, 3, 2, 4, 3, 4, 5};
  mesh->boneIndices = {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {1, 0, 0, 0}, {1, 0, 0, 0}};
  mesh->boneWeights.assign(6, glm::vec4(1, 0, 0, 0));
  boneB.transform().SetLocalPosition({0.5f, 0, 0});
  mesh->bindPoses = {glm::mat4(1.0f), glm::inverse(boneB.transform().localToWorldMatrix())};
  mesh->RecalculateNormals();
  mesh->MarkChanged();
  auto& skinned = root.AddComponent<SkinnedMeshRenderer>();
  skinned.sharedMesh = mesh;
  skinned.bones = {&boneA.transform(), &boneB.transform()};
  auto white = MakeMaterial("Unlit");
  skinned.SetSharedMaterial(white);

  Step();
  EXPECT_EQ(ScreenAt(camera.WorldToScreenPoint({0.9f, 0, 0})), (Rgba{255, 255, 255, 255}));
  EXPECT_EQ(ScreenAt(camera.WorldToScreenPoint({0.9f, 1.5f, 0})), (Rgba{0, 0, 0, 255}));
  boneB.transform().SetLocalPosition({0.5f, 1.5f, 0});
  Step();
  Screenshot("skinned_bone_moved");
  EXPECT_EQ(ScreenAt(camera.WorldToScreenPoint({0.9f, 1.5f, 0})), (Rgba{255, 255, 255, 255}))
      << "the right end follows its bone";
  EXPECT_EQ(ScreenAt(camera.WorldToScreenPoint({-0.9f, 0, 0})), (Rgba{255, 255, 255, 255}))
      << "the left end stays with the other bone";
  // The CPU bake agrees with the GPU.
  Mesh baked;
  skinned.BakeMesh(baked);
  EXPECT_NEAR(baked.vertices[4].y, 2.0f, 1e-5f);
}

TEST_F(GlDevice, ParticlesAreCameraFacingQuadsBlendedByTheirMode) {
  struct Case {
    bool additive;
    Rgba expected;  // half-transparent red over a half-blue background
  };
  particles::ParticleSystems manager(*engine);
  for (const Case& c : {Case{false, {128, 0, 64, 255}}, Case{true, {128, 0, 128, 255}}}) {
    SCOPED_TRACE(c.additive ? "additive" : "alpha");
    Camera& camera = AddCamera();
    camera.backgroundColor = {0, 0, 0.5f, 1};
    // The camera turned a little: quads still face it.
    camera.transform().SetLocalRotation(glm::angleAxis(glm::radians(20.0f), glm::vec3(0, 1, 0)));
    GameObject& object = engine->CreateObject("Sparks");
    object.transform().SetLocalPosition(camera.transform().position() + camera.transform().forward() * 10.0f);
    auto& system = object.AddComponent<ParticleSystem>();
    system.material = MakeMaterial("Particle");
    system.blendAdditive = c.additive;
    system.emissionRate = 0;
    system.burstCount = 1;
    system.startSpeed = {0, 0};
    system.startSize = {2, 2};
    system.startLifetime = {100, 100};
    system.startColor = {1, 0, 0, 0.5f};
    system.shape.radius = 0;
    system.shape.angle = 0;
    system.Play();
    system.Simulate(0.01f);
    ASSERT_EQ(system.particleCount(), 1);
    glm::vec3 at = system.particles()[0].position;
    Step();
    Screenshot(c.additive ? "particles_additive" : "particles_alpha");
    EXPECT_TRUE(Near(ScreenAt(camera.WorldToScreenPoint(at)), c.expected, 2))
        << ScreenAt(camera.WorldToScreenPoint(at));
    glm::vec3 edge = at + camera.transform().right() * 0.9f + camera.transform().up() * 0.9f;
    EXPECT_TRUE(Near(ScreenAt(camera.WorldToScreenPoint(edge)), c.expected, 2))
        << "a square facing the camera";
    glm::vec3 beyond = at + camera.transform().right() * 1.2f;
    EXPECT_EQ(ScreenAt(camera.WorldToScreenPoint(beyond)), (Rgba{0, 0, 128, 255}));
    engine->Destroy(camera.gameObject());
    engine->Destroy(object);
    Step();
  }
}

TEST_F(GlDevice, BlitCopiesAndScalesAndRefusesACopyOntoItself) {
  auto source = Solid(2, 2, {10, 200, 30, 255});
  auto destination = std::make_shared<RenderTexture>(16, 16, 0, "dest");
  graphics->Blit(*source, *destination);
  EXPECT_EQ(At(destination.get(), 15, 15), (Rgba{10, 200, 30, 255}));
  EXPECT_EQ(At(destination.get(), 0, 0), (Rgba{10, 200, 30, 255}));
  // Through a material: its shader sees the source as "_MainTex".
  auto tint = MakeMaterial("Unlit");
  tint->SetColor("_Color", {1, 0, 0, 1});
  auto second = std::make_shared<RenderTexture>(4, 4, 0, "second");
  graphics->Blit(*destination, *second, tint.get());
  EXPECT_EQ(At(second.get(), 2, 2), (Rgba{10, 0, 0, 255}));

  LogCapture log;
  Log::SetEchoToStderr(false);
  graphics->Blit(*second, *second);
  graphics->Blit(*second, *second);
  Log::SetEchoToStderr(true);
  EXPECT_EQ(log.Errors().size(), 1u);
  EXPECT_EQ(At(second.get(), 2, 2), (Rgba{10, 0, 0, 255}));
}

// A screen or render texture larger than the context allows cannot be made: one error line
// says so, nothing is drawn or read back (no buffer is sized for it), and a screen within
// the limit works again at the next frame.
TEST_F(GlDevice, StorageBeyondTheContextsLimitIsOneErrorLineAndNothingToRead) {
  const int limit = device->maxScreenSide();
  ASSERT_GE(limit, 2048) << "every GL ES 3.0 context allows 2048";
  LogCapture log;
  Log::SetEchoToStderr(false);
  engine->input().SetScreenSize({limit + 1, 16});
  Step(2);
  EXPECT_FALSE(device->hasScreen());
  std::vector<std::uint8_t> rgba;
  glm::ivec2 size{0};
  EXPECT_FALSE(device->ReadPixels(nullptr, rgba, size));
  EXPECT_TRUE(rgba.empty());
  auto huge = std::make_shared<RenderTexture>(limit * 2, 4, 0, "huge");
  graphics->SetRenderTarget(huge);
  graphics->ClearRenderTarget({1, 0, 0, 1});
  graphics->SetRenderTarget(nullptr);
  EXPECT_FALSE(device->ReadPixels(huge.get(), rgba, size));
  EXPECT_TRUE(rgba.empty());
  Log::SetEchoToStderr(true);
  EXPECT_EQ(test_support::ErrorsWith(log, "at most " + std::to_string(limit) + " a side").size(), 1u);
  EXPECT_EQ(test_support::ErrorsWith(log, "'huge' is incomplete").size(), 1u);

  engine->input().SetScreenSize({SCREEN_W, SCREEN_H});
  AddCamera().backgroundColor = {0, 1, 0, 1};
  Step();
  EXPECT_TRUE(device->hasScreen());
  EXPECT_EQ(At(nullptr, 3, 3), (Rgba{0, 255, 0, 255}));
}

TEST_F(GlDevice, FailingShaderLogsOneLineAndItsDrawsAreSkipped) {
  std::filesystem::path root = std::filesystem::path(MILLINER_BINARY_DIR) / "test_assets_gl";
  std::filesystem::create_directories(root / "shaders");
  std::ofstream(root / "shaders/Broken.vert") << "#version 300 es\nin vec3 a_position;\n"
                                                 "void main() { gl_Position = vec4(a_position, 1.0); }\n";
  std::ofstream(root / "shaders/Broken.frag") << "#version 300 es\nprecision highp float;\nout vec4 c;\n"
                                                 "void main() { c = undefinedThing; }\n";
  Resources resources(root.string(), engine->types());
  gl::GlDevice local(resources, gl::GlDevice::Options{});
  ShaderGlobals globals;
  auto target = std::make_shared<RenderTexture>(4, 4, 0, "target");
  local.SetRenderTarget(target.get());
  local.ClearColor({0, 0, 1, 1});

  struct Case {
    const char* shader;
    const char* mustMention;
  };
  for (const Case& c : {Case{"Broken", "undefinedThing"}, Case{"Missing", "shaders/Missing.vert"}}) {
    SCOPED_TRACE(c.shader);
    Material material(std::make_shared<Shader>(c.shader), "material");
    material.EnableKeyword("SOME_KEYWORD");
    LogCapture log;
    Log::SetEchoToStderr(false);
    for (int i = 0; i < 3; ++i) local.DrawMesh(*Square(2.0f), 0, glm::mat4(1.0f), material, 0, globals);
    Log::SetEchoToStderr(true);
    ASSERT_EQ(log.Errors().size(), 1u) << "one line, not one per draw";
    const std::string line = log.Errors().front();
    EXPECT_NE(line.find(c.shader), std::string::npos) << line;
    EXPECT_NE(line.find("SOME_KEYWORD"), std::string::npos) << line;
    EXPECT_NE(line.find(c.mustMention), std::string::npos) << line;
    EXPECT_EQ(line.find('\n'), std::string::npos) << line;
    std::vector<std::uint8_t> rgba;
    glm::ivec2 size{0};
    ASSERT_TRUE(local.ReadPixels(target.get(), rgba, size));
    EXPECT_EQ(rgba[2], 255) << "nothing was drawn";
  }
}

// Renderers whose bounds lie wholly outside the view are left out before drawing; one that
// crosses the view's edge, and skinned ones (their bones may carry them anywhere), are drawn.
TEST_F(GlDevice, CullsRenderersOutsideTheViewAndDrawsThoseCrossingItsEdge) {
  Camera& camera = AddCamera();
  auto green = MakeMaterial("Unlit");
  green->SetColor("_Color", {0, 1, 0, 1});
  glm::vec3 edge = camera.ScreenToWorldPoint({SCREEN_W, SCREEN_H * 0.5f, 10});
  AddSquare({0, 0, 0}, green, 1.0f);
  AddSquare(edge, green, 1.0f);                                // half in view
  AddSquare(edge + glm::vec3(5, 0, 0), green, 1.0f);           // right of the view
  AddSquare({0, 0, -20}, green, 1.0f);                         // behind the camera
  AddSquare({0, 0, camera.farClipPlane + 5.0f}, green, 1.0f);  // beyond the far plane
  Step();
  EXPECT_EQ(device->frameStats().culled, 3);
  EXPECT_EQ(device->frameStats().drawCalls, 2);
  EXPECT_EQ(ScreenAt(camera.WorldToScreenPoint(edge - glm::vec3(0.2f, 0, 0))), (Rgba{0, 255, 0, 255}))
      << "the half inside the view is drawn";

  // Turned toward them, the camera draws what it culled before.
  camera.transform().SetLocalRotation(glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0)));
  Step();
  EXPECT_EQ(device->frameStats().drawCalls, 1) << "the square behind the camera is in view now";
  EXPECT_EQ(ScreenAt(camera.WorldToScreenPoint({0, 0, -20})), (Rgba{0, 255, 0, 255}));
}

// Opaque things are drawn nearest first, by the far side of their bounds, so that the
// depth test can skip what they hide: a room around the camera comes after what stands in it.
TEST_F(GlDevice, OpaqueThingsDrawNearestFirstAndTheScreenIsClearedOnce) {
  Camera& camera = AddCamera();
  auto shade = [&](glm::vec4 colour) {
    auto material = MakeMaterial("Unlit");
    material->SetColor("_Color", colour);
    return material;
  };
  // The wall's centre is nearer the camera than the small square, yet it stands behind it.
  auto wall = std::make_shared<Mesh>(*Square(30.0f, "Wall"));
  for (glm::vec3& v : wall->vertices) v.z = 10.0f;
  wall->vertices.push_back({0, 0, -9.5f});  // its bounds reach around the camera
  wall->MarkChanged();
  GameObject& room = engine->CreateObject("Room");
  room.AddComponent<MeshFilter>().sharedMesh = wall;
  room.AddComponent<MeshRenderer>().SetSharedMaterial(shade({0, 0, 1, 1}));
  AddSquare({0, 0, 2}, shade({1, 0, 0, 1}), 2.0f);
  Step();
  EXPECT_EQ(device->frameStats().clears, 1) << "the camera's clear stands in for the frame's own";
  ASSERT_EQ(device->frameStats().drawnMeshes.size(), 2u);
  EXPECT_EQ(device->frameStats().drawnMeshes[0]->name(), "Square");
  EXPECT_EQ(device->frameStats().drawnMeshes[1]->name(), "Wall");
  EXPECT_EQ(ScreenAt(camera.WorldToScreenPoint({0, 0, 2})), (Rgba{255, 0, 0, 255}));
  EXPECT_EQ(ScreenAt(camera.WorldToScreenPoint({3, 3, 10})), (Rgba{0, 0, 255, 255}));

  // Without a camera clearing the whole screen, the frame's own black clear is still made once.
  camera.clearFlags = CameraClearFlags::Depth;
  room.SetActive(false);
  Step();
  EXPECT_EQ(device->frameStats().clears, 2) << "black for the frame, then the camera's depth";
  EXPECT_EQ(ScreenAt(camera.WorldToScreenPoint({3, 3, 10})), (Rgba{0, 0, 0, 255}));
  camera.gameObject().SetActive(false);
  Step();
  EXPECT_EQ(device->frameStats().clears, 1);
  EXPECT_EQ(At(nullptr, 5, 5), (Rgba{0, 0, 0, 255})) << "a frame without cameras is black";
}

// The surface shader of the walls, floor and table drops the normal map, which the hat
// shader applies at intensity 0 for them anyway: lit, textured, front and back, seen at an
// angle (so the highlight varies across it), both give the same pixels.
TEST_F(GlDevice, SurfaceShaderDrawsWhatTheHatShaderDrawsWithoutANormalMap) {
  Camera& camera = AddCamera({0, 0, -4});
  auto texture = std::make_shared<Texture>(16, 16, "stripes");
  for (std::size_t i = 0; i < texture->pixels().size(); i += 4) {
    const std::size_t x = (i / 4) % 16;
    texture->pixels()[i] = static_cast<std::uint8_t>(40 + x * 12);
    texture->pixels()[i + 1] = static_cast<std::uint8_t>(200 - x * 8);
    texture->pixels()[i + 2] = 90;
    texture->pixels()[i + 3] = 255;
  }
  texture->MarkChanged();
  auto hat = MakeMaterial("Hat");
  hat->EnableKeyword("USE_TEXTURE");
  hat->SetFloat("_NormalIntensity", 0.0f);
  auto surface = MakeMaterial("Surface");
  for (auto* m : {hat.get(), surface.get()}) {
    m->SetColor("_Color", {0.9f, 0.85f, 0.8f, 1});
    m->SetColor("_ColorBack", {0.5f, 0.6f, 0.7f, 1});
    m->SetTexture("_MainTex", texture);
  }
  MeshRenderer& front = AddSquare({-0.8f, 0, 0}, hat, 1.5f);
  MeshRenderer& back = AddSquare({0.8f, 0, 0}, hat, 1.5f);
  front.transform().SetLocalRotation(glm::angleAxis(glm::radians(35.0f), glm::normalize(glm::vec3(1, 1, 0))));
  back.transform().SetLocalRotation(glm::angleAxis(glm::radians(150.0f), glm::vec3(0, 1, 0)));
  Step();
  std::vector<std::uint8_t> withHat = Read(nullptr);
  front.SetSharedMaterial(surface);
  back.SetSharedMaterial(surface);
  Step();
  Screenshot("surface_shader");
  std::vector<std::uint8_t> withSurface = Read(nullptr);
  ASSERT_EQ(withHat.size(), withSurface.size());
  int lit = 0, worst = 0;
  for (std::size_t i = 0; i < withHat.size(); i += 4) {
    if (withHat[i] + withHat[i + 1] + withHat[i + 2] > 0) ++lit;
    for (std::size_t k = 0; k < 3; ++k)
      worst = std::max(worst, std::abs(withHat[i + k] - withSurface[i + k]));
  }
  EXPECT_GT(lit, SCREEN_W * SCREEN_H / 10) << "both squares show";
  EXPECT_LE(worst, 1) << "the same picture, to rounding";
  (void)camera;
}

// The device's memory counters follow its storage: a texture's pixels, a render target with
// its depth and a mesh's vertex and index buffers are counted when uploaded, once however
// often they are uploaded again, and no more once their CPU objects are gone.
TEST_F(GlDevice, MemoryCountersFollowTexturesBuffersAndTargets) {
  AddCamera();
  Step();
  const gl::GlMemory before = device->memory();
  EXPECT_EQ(before.textureBytes, static_cast<std::int64_t>(SCREEN_W) * SCREEN_H * 8 + 12)
      << "the screen's colour and depth and the three one-pixel defaults";
  {
    auto material = MakeMaterial("Unlit");
    auto texture = Solid(64, 32, {255, 255, 255, 255});
    material->SetTexture("_MainTex", texture);
    MeshRenderer& square = AddSquare({0, 0, 0}, material, 1.0f);
    auto target = std::make_shared<RenderTexture>(16, 8, 24, "target");
    graphics->SetRenderTarget(target);
    graphics->ClearRenderTarget({0, 0, 0, 1});
    graphics->SetRenderTarget(nullptr);
    Step();
    // Four vertices with position, normal, tangent and uv; six indices.
    const std::int64_t meshBytes = 4 * (3 + 3 + 4 + 2) * 4 + 6 * 4;
    gl::GlMemory with = device->memory();
    EXPECT_EQ(with.textureBytes - before.textureBytes, 64 * 32 * 4 + 16 * 8 * (4 + 4));
    EXPECT_EQ(with.bufferBytes - before.bufferBytes, meshBytes);

    texture->pixels()[0] = 0;
    texture->MarkChanged();
    square.GetComponent<MeshFilter>()->sharedMesh->MarkChanged();
    Step();
    EXPECT_EQ(device->frameStats().textureUploads, 1);
    EXPECT_EQ(device->memory().textureBytes, with.textureBytes) << "an upload again replaces, never adds";
    EXPECT_EQ(device->memory().bufferBytes, with.bufferBytes);
    engine->Destroy(square.gameObject());
    Step();
  }
  Step();
  const gl::GlMemory after = device->memory();
  EXPECT_EQ(after.textureBytes, before.textureBytes);
  EXPECT_EQ(after.bufferBytes, before.bufferBytes);
}

// With timer queries (llvmpipe has them), each frame's GPU time is known a frame later.
TEST_F(GlDevice, FrameGpuTimeIsMeasuredWhereTheContextHasTimers) {
  AddCamera();
  Step(3);
  if (!device->hasGpuTimer()) GTEST_SKIP() << "no GL_EXT_disjoint_timer_query on this context";
  EXPECT_GE(device->lastGpuMilliseconds(), 0.0);
  EXPECT_LT(device->lastGpuMilliseconds(), 1000.0);
}

}  // namespace
}  // namespace engine::testing
