/*
 * Checks the painting surface and the drawer around it on a null device, reading counters,
 * material properties, recorded commands and clear colours in place of pixels. A surface goes
 * through a fixed order: the constructor makes and clears its textures, InitMaterials and
 * InitBrush fill the materials, and InitCB records the command buffer and attaches it to the
 * camera. UpdateShaderParameters then moves the brush and narrows the regions which the recorded
 * passes cover, with no new recording. The drawer tests enter the same path through PaintSetup and
 * add camera lookup, replacement and disposal.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <variant>

#include <glm/gtc/matrix_transform.hpp>

#include "tests/game/paint/PaintFixture.h"

namespace paint_testing {
namespace {

using ModelDraw::Scripts::PaintableTexture;

// Brings a surface to the state in which it can paint. The three brush numbers differ from each
// other (falloff 0.1, hardness 0.2, transparency 0.3), so swapped arguments show up in the
// material checks.
std::unique_ptr<PaintableTexture> FullSurface(PaintWorld& w,
                                              std::shared_ptr<engine::Texture> clearTexture = nullptr) {
  auto surface =
      std::make_unique<PaintableTexture>(w.engine, glm::vec4(0.5f, 0.5f, 0.5f, 1.0f), clearTexture, 256);
  surface->InitMaterials(nullptr, nullptr, nullptr);
  surface->InitBrush(nullptr, 0.1f, 0.2f, 0.3f);
  surface->InitCB(*w.camera, Square());
  return surface;
}

TEST(PaintableTexture, CreatesThreeClearedSquareTexturesWithTheirFiltering) {
  PaintWorld w;
  auto clearTexture = std::make_shared<engine::Texture>(8, 8, "Pattern");
  PaintableTexture surface(w.engine, {0.5f, 0.25f, 0.0f, 1.0f}, clearTexture, 512);
  struct Case {
    const char* name;
    std::shared_ptr<engine::RenderTexture> texture;
    engine::FilterMode filter;
    glm::vec4 clear;
  };
  // The island map is cleared to zero whatever clear colour is given; that colour goes only to the
  // two paint textures.
  const Case cases[] = {
      {"island", surface.IslandTexture(), engine::FilterMode::Point, glm::vec4(0.0f)},
      {"runTime", surface.RunTimeTexture(), engine::FilterMode::Bilinear, {0.5f, 0.25f, 0.0f, 1.0f}},
      {"painted", surface.PaintedTexture(), engine::FilterMode::Bilinear, {0.5f, 0.25f, 0.0f, 1.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.texture->width(), 512);
    EXPECT_EQ(c.texture->height(), 512);
    EXPECT_EQ(c.texture->depthBits(), 0);
    EXPECT_FALSE(c.texture->useMipMap);
    EXPECT_EQ(c.texture->anisoLevel, 0);
    EXPECT_EQ(c.texture->filterMode, c.filter);
    // One clear per texture even with a clear texture present: the pattern is blitted on top of
    // the clear colour and does not replace that step.
    EXPECT_EQ(c.texture->clearCount(), 1);
    EXPECT_EQ(c.texture->lastClearColor(), c.clear);
  }
  EXPECT_EQ(w.device->counters().blits, 2) << "the clear texture covers both paint textures";
}

TEST(PaintableTexture, MaterialsBrushAndCommandBufferAreSetUpInOrder) {
  PaintWorld w;
  auto surface = FullSurface(w);
  const engine::Material& painting = *surface->PaintingMaterial();
  EXPECT_EQ(painting.GetTexture("_MainTex"), surface->PaintedTexture());
  // The starting brush position lies far from the mesh, so passes that run before the first update
  // lay no paint on it. It differs from the -10000 which the drawer uses when it resets the brush.
  EXPECT_EQ(painting.GetVector("_BrushPos"), glm::vec4(-1000.0f, -1000.0f, -1000.0f, 0.0f));
  EXPECT_FLOAT_EQ(painting.GetFloat("_BrushFalloff"), 0.1f);
  EXPECT_FLOAT_EQ(painting.GetFloat("_BrushHardness"), 0.2f);
  EXPECT_FLOAT_EQ(painting.GetFloat("_BrushTransparency"), 0.3f);
  // The surface was given no brush shape, yet the property must still be present on the material.
  EXPECT_TRUE(painting.HasProperty("_ShapeTex"));
  EXPECT_EQ(surface->IslandCheckerMaterial()->GetTexture("_IslandTex"), surface->IslandTexture());
  EXPECT_EQ(surface->IslandCheckerMaterial()->GetTexture("_MainTex"), surface->PaintedTexture());
  EXPECT_EQ(surface->IslandCheckerMaterial()->GetTexture("_SeamPlanTex"), surface->SeamPlanTexture());
  EXPECT_TRUE(surface->IslandCheckerMaterial()->IsKeywordEnabled("SEAM_PLAN"));
  EXPECT_EQ(surface->SeamPlanTexture()->width(), 256);
  EXPECT_EQ(surface->SeamPlanTexture()->filterMode, engine::FilterMode::Point);
  EXPECT_EQ(w.device->counters().meshDraws, 1) << "the island map is drawn once, at once";
  EXPECT_EQ(w.device->counters().blits, 2)
      << "the seam plan is made from it once, and one seam pass runs over the whole texture";

  const engine::CommandBuffer& buffer = *surface->CommandBuffer();
  EXPECT_EQ(buffer.name(), "TexturePainting: _MainTex");
  // The order of the three commands carries the paint. The draw reads the painted texture through
  // _MainTex and writes to the run-time one, so no texture is read and written at once; the blit
  // then copies the result back through the island checker, ready for the next round.
  ASSERT_EQ(buffer.commands().size(), 3u);
  const auto* target = std::get_if<engine::SetRenderTargetCommand>(&buffer.commands()[0]);
  const auto* draw = std::get_if<engine::DrawMeshCommand>(&buffer.commands()[1]);
  const auto* blit = std::get_if<engine::BlitCommand>(&buffer.commands()[2]);
  ASSERT_TRUE(target && draw && blit);
  EXPECT_EQ(target->target, surface->RunTimeTexture());
  EXPECT_EQ(draw->material, surface->PaintingMaterial());
  // The recorded matrix stays the identity because the mesh's real matrix reaches the shader as
  // MESH_MATRIX_M on the material. A moving mesh therefore needs no new recording.
  EXPECT_EQ(draw->matrix, glm::mat4(1.0f));
  EXPECT_EQ(draw->subMeshIndex, 0);
  EXPECT_EQ(draw->shaderPass, -1);
  EXPECT_EQ(blit->source, surface->RunTimeTexture());
  EXPECT_EQ(blit->destination, surface->PaintedTexture());
  EXPECT_EQ(blit->material, surface->IslandCheckerMaterial());
  EXPECT_EQ(w.camera->commandBufferCount(), 1);
}

// Eight unit quads in a row along x (-4..4, y -0.5..0.5), u following x across the texture.
std::shared_ptr<engine::Mesh> Strip() {
  // Column i adds vertices 2i (bottom) and 2i + 1 (top), so quad i uses 2i to 2i + 3; quad 1 is 2,
  // 3, 5 and 2, 5, 4. With a 256-texel texture each quad is 32 columns wide, and x = -1 falls on
  // column 96.
  auto mesh = std::make_shared<engine::Mesh>("Strip");
  for (int i = 0; i <= 8; ++i) {
    auto x = static_cast<float>(i - 4);
    mesh->vertices.insert(mesh->vertices.end(), {{x, -0.5f, 0}, {x, 0.5f, 0}});
    mesh->uv.insert(mesh->uv.end(), {{static_cast<float>(i) / 8, 0}, {static_cast<float>(i) / 8, 1}});
  }
  for (std::uint32_t i = 0; i < 8; ++i)
    for (std::uint32_t k : {0u, 1u, 3u, 0u, 3u, 2u}) mesh->indices.push_back(2 * i + k);
  mesh->MarkChanged();
  return mesh;
}

TEST(PaintableTexture, PassesAreLimitedToTheTexelsTheBrushCanReach) {
  PaintWorld w;
  // The size is a global and not a surface setting. It has to be there before the updates, because
  // the reach is worked out from it.
  w.graphics->globals().SetFloat("_BrushSize", 0.25f);
  PaintableTexture surface(w.engine, glm::vec4(1.0f), nullptr, 256);
  surface.InitMaterials(nullptr, nullptr, nullptr);
  surface.InitCB(*w.camera, Strip());
  const engine::PixelRegion whole{{0, 0}, {256, 256}};
  EXPECT_EQ(surface.PaintRegion(), whole) << "before the first brush update";
  const auto* draw = std::get_if<engine::DrawMeshCommand>(&surface.CommandBuffer()->commands()[1]);
  const auto* blit = std::get_if<engine::BlitCommand>(&surface.CommandBuffer()->commands()[2]);
  ASSERT_TRUE(draw && blit);
  // The commands hold pointers to the surface's own regions. An update changes those in place, and
  // the buffer recorded by InitCB picks up the new limits.
  EXPECT_EQ(draw->region.get(), &surface.PaintRegion());
  EXPECT_EQ(blit->regions.get(), &surface.SeamRegions());
  EXPECT_EQ(surface.SeamRegions(), std::vector<engine::PixelRegion>{whole});

  const float inf = std::numeric_limits<float>::infinity();
  const glm::mat4 moved = glm::translate(glm::mat4(1.0f), glm::vec3(10, 0, 0));
  // Reach: brush 0.25 plus the longest edge (the quads' diagonal, 1.41) times the paint
  // pass's bound on the matrix's stretch (sqrt 3 here), about 2.7: a brush at x = -3.5
  // reaches the corners up to x = -1, the first four quads, u 0..4/8.
  struct Case {
    const char* name;
    glm::mat4 matrix;
    glm::vec3 brush;
    int firstU, lastU;  // texel columns that must be inside; -1: the region is empty
  };
  // The moved mesh gives the same columns as the left end, as 6.5 - 10 = -3.5. At z = 2 a reach of
  // 2.7 still leaves about 1.8 sideways, so the two middle quads, columns 96 to 159, must be
  // covered. At z = 3 the brush is further away than its whole reach.
  const Case cases[] = {
      {"left end", glm::mat4(1.0f), {-3.5f, 0, 0}, 0, 127},
      {"right end", glm::mat4(1.0f), {3.5f, 0, 0}, 128, 255},
      {"moved mesh", moved, {6.5f, 0, 0}, 0, 127},
      {"middle, off the surface", glm::mat4(1.0f), {0, 0, 2.0f}, 96, 159},
      {"too far off the surface", glm::mat4(1.0f), {0, 0, 3.0f}, -1, -1},
      {"parked", glm::mat4(1.0f), {-10000, -10000, -10000}, -1, -1},
      {"at infinity", glm::mat4(1.0f), {inf, 0, 0}, -1, -1},
      {"not a number", glm::mat4(1.0f), {std::nanf(""), 0, 0}, -1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    surface.UpdateShaderParameters(c.matrix, c.brush);
    const engine::PixelRegion& region = surface.PaintRegion();
    // With nothing in reach both passes must be empty. Infinity and NaN belong here too: they must
    // not fall back to the whole texture.
    if (c.firstU < 0) {
      EXPECT_TRUE(region.empty());
      EXPECT_TRUE(surface.SeamRegions().empty());
      continue;
    }
    ASSERT_FALSE(surface.SeamRegions().empty());
    for (const engine::PixelRegion& part : surface.SeamRegions()) {
      EXPECT_GE(part.min.x, region.min.x - 16) << "the seam pass keeps to the grid cells around it";
      EXPECT_LE(part.max.x, region.max.x + 16);
    }
    // The region is bounded from both sides: too small would lose paint, too large would waste
    // work. max is exclusive, so for columns 0 to 127 it must lie between 128 and 168. The slack
    // of 40 leaves room for one more 32-column quad and 8 texels.
    EXPECT_LE(region.min.x, c.firstU);
    EXPECT_GT(region.max.x, c.lastU);
    EXPECT_GE(region.min.x, c.firstU - 40) << "quads out of reach are left out";
    EXPECT_LE(region.max.x, c.lastU + 1 + 40);
    // The strip's v runs over the full 0..1, so any quad in reach takes the whole height.
    EXPECT_EQ(region.min.y, 0);
    EXPECT_EQ(region.max.y, 256);
  }
  // The strip's two end quads alone, moved side by side in the world (x -5..-3): a brush
  // between them reaches both ends of the texture, and the seam pass leaves out the middle.
  PaintableTexture ring(w.engine, glm::vec4(1.0f), nullptr, 256);
  ring.InitMaterials(nullptr, nullptr, nullptr);
  auto bent = Strip();
  // Vertices 14 to 17 are the last quad, at u 7/8 to 1. Moved to x -5..-4, it touches the first
  // quad at x = -4 in the world while the two stay at opposite ends of the texture. The new index
  // list drops the six quads between them.
  bent->vertices[14] = {-5.0f, -0.5f, 0};
  bent->vertices[15] = {-5.0f, 0.5f, 0};
  bent->vertices[16] = {-4.0f, -0.5f, 0};
  bent->vertices[17] = {-4.0f, 0.5f, 0};
  bent->indices = {0, 1, 3, 0, 3, 2, 14, 15, 17, 14, 17, 16};
  bent->MarkChanged();
  ring.InitCB(*w.camera, bent);
  ring.UpdateShaderParameters(glm::mat4(1.0f), {-4.0f, 0, 0});
  EXPECT_LE(ring.PaintRegion().min.x, 2);
  EXPECT_GE(ring.PaintRegion().max.x, 254) << "the paint pass reaches both ends";
  // The paint region is a single rectangle and has to span both ends, while the seam regions are a
  // list and can skip the gap. The two quads cover 2 * 32 * 256 = 16384 texels, so half the
  // texture, 32768, leaves room for the cells around them.
  int area = 0;
  for (const engine::PixelRegion& part : ring.SeamRegions()) {
    area += (part.max.x - part.min.x) * (part.max.y - part.min.y);
    EXPECT_TRUE(part.max.x <= 128 || part.min.x >= 128) << "nothing across the middle";
  }
  EXPECT_GT(area, 0);
  EXPECT_LT(area, 256 * 256 / 2);

  // With size 0.25 this same brush position reached the first four quads, so the empty region
  // shows that the global is read again on each update.
  w.graphics->globals().SetFloat("_BrushSize", 0.0f);
  surface.UpdateShaderParameters(glm::mat4(1.0f), {-3.5f, 0, 0});
  EXPECT_TRUE(surface.PaintRegion().empty()) << "a brush of no size paints nothing";
}

TEST(PaintableTexture, DrawingAttachesOnceMoreAndStoppingRemovesEveryAttachment) {
  PaintWorld w;
  auto surface = FullSurface(w);
  // InitCB has already attached the buffer once, and StartDrawing adds the same buffer a second
  // time.
  surface->StartDrawing();
  EXPECT_EQ(w.camera->commandBufferCount(), 2);
  // The count starts here because InitCB has already drawn the mesh once for the island map.
  int before = w.device->counters().meshDraws;
  w.engine.Frame(1.0f / 60.0f, {});
  EXPECT_EQ(w.device->counters().meshDraws - before, 2) << "two attachments: the passes run twice a frame";
  surface->SropDrawing();
  EXPECT_EQ(w.camera->commandBufferCount(), 0);
}

TEST(PaintableTexture, BrushParametersClearsAndDisposal) {
  PaintWorld w;
  auto surface = FullSurface(w);
  glm::mat4 m = glm::translate(glm::mat4(1.0f), glm::vec3(1, 2, 3));
  surface->UpdateShaderParameters(m, {4.0f, 5.0f, 6.0f});
  EXPECT_EQ(surface->PaintingMaterial()->GetMatrix("MESH_MATRIX_M"), m);
  EXPECT_EQ(surface->PaintingMaterial()->GetVector("_BrushPos"), glm::vec4(4, 5, 6, 0));
  surface->ClearWithColor({0, 0, 1, 1});
  EXPECT_EQ(surface->RunTimeTexture()->lastClearColor(), glm::vec4(0, 0, 1, 1));
  EXPECT_EQ(surface->PaintedTexture()->lastClearColor(), glm::vec4(0, 0, 1, 1));
  // Still the one clear from construction. The island map describes the mesh's layout and not its
  // paint, so a colour clear must leave it alone.
  EXPECT_EQ(surface->IslandTexture()->clearCount(), 1);
  // Dispose is called with the buffer still attached, so it has to detach it as well as release
  // the textures. The texture objects themselves can still be reached afterwards, which is how
  // their state is read below.
  surface->Dispose();
  EXPECT_EQ(w.camera->commandBufferCount(), 0);
  EXPECT_FALSE(surface->IslandTexture()->IsCreated());
  EXPECT_FALSE(surface->SeamPlanTexture()->IsCreated());
  EXPECT_FALSE(surface->RunTimeTexture()->IsCreated());
  EXPECT_FALSE(surface->PaintedTexture()->IsCreated());
}

TEST(PaintableTexture, StoppingAfterTheCameraIsGoneDoesNothing) {
  PaintWorld w;
  auto surface = FullSurface(w);
  w.engine.Destroy(*w.cameraObject);
  // The frame lets the destruction take effect, so the calls below meet a surface whose camera no
  // longer exists. Reaching the last line without a crash is most of what is tested.
  w.engine.Frame(1.0f / 60.0f, {});
  surface->SropDrawing();
  surface->StartDrawing();
  surface->Dispose();
  EXPECT_TRUE(surface->isDisposed());
}

TEST(ModelDrawer, SetsTheBrushGlobalsAtCreationAndTheSizeOnlyThen) {
  PaintWorld w;
  ModelDraw::Scripts::ModelDrawer& drawer = w.MakeDrawer();
  EXPECT_EQ(w.graphics->globals().GetColor("_BrushColor"), glm::vec4(0, 1, 0, 1));
  EXPECT_FLOAT_EQ(w.graphics->globals().GetFloat("_BrushSize"), 0.25f);
  EXPECT_EQ(drawer.PaintCamera(), w.camera);
  // Changed after the drawer woke, so neither PaintSetup nor StartDrawing may pass it on: the
  // global must stay at 0.25.
  drawer.brushSize = 3.0f;
  engine::GameObject& hat = w.Make("Hat");
  drawer.PaintSetup(hat.transform(), Square(), std::make_shared<engine::Material>(nullptr));
  drawer.StartDrawing();
  EXPECT_FLOAT_EQ(w.graphics->globals().GetFloat("_BrushSize"), 0.25f);
}

TEST(ModelDrawer, PaintSetupShowsTheSurfaceAndReplacesTheEarlierOne) {
  PaintWorld w;
  ModelDraw::Scripts::ModelDrawer& drawer = w.MakeDrawer();
  engine::GameObject& hat = w.Make("Hat");
  auto material = std::make_shared<engine::Material>(nullptr, "Hat");
  drawer.PaintSetup(hat.transform(), Square(), material);
  PaintableTexture* first = drawer.PaintSurface();
  ASSERT_NE(first, nullptr);
  // Holding the texture by shared pointer lets its released state be read after the second
  // PaintSetup has replaced the surface it came from.
  std::shared_ptr<engine::RenderTexture> firstPainted = first->PaintedTexture();
  EXPECT_EQ(firstPainted->width(), 256);
  EXPECT_EQ(material->GetTexture("_PaintTex"), firstPainted);
  EXPECT_EQ(w.camera->commandBufferCount(), 1);

  drawer.PaintSetup(hat.transform(), Square(), material);
  EXPECT_FALSE(firstPainted->IsCreated()) << "the earlier surface is disposed";
  // One and not two: the earlier surface's buffer must come off the camera, or it would go on
  // running beside the new one.
  EXPECT_EQ(w.camera->commandBufferCount(), 1);
  EXPECT_EQ(material->GetTexture("_PaintTex"), drawer.PaintSurface()->PaintedTexture());
}

TEST(ModelDrawer, BrushFollowsTheMeshAsItMovesAndResetsOutOfReach) {
  PaintWorld w;
  ModelDraw::Scripts::ModelDrawer& drawer = w.MakeDrawer();
  engine::GameObject& hat = w.Make("Hat");
  // A null material is accepted; the surface is then made without being shown on anything.
  drawer.PaintSetup(hat.transform(), Square(), nullptr);
  const engine::Material& painting = *drawer.PaintSurface()->PaintingMaterial();
  drawer.UpdateParameters({0.5f, 0.5f, 0.0f});
  EXPECT_EQ(painting.GetMatrix("MESH_MATRIX_M"), glm::mat4(1.0f));
  // The mesh moves with no new PaintSetup. The drawer has to keep the transform and read its
  // matrix at each UpdateParameters, while the brush position is passed on unchanged in world
  // space.
  hat.transform().SetPosition({3.0f, 0.0f, 0.0f});
  drawer.UpdateParameters({3.5f, 0.5f, 0.0f});
  EXPECT_EQ(painting.GetMatrix("MESH_MATRIX_M"), hat.transform().localToWorldMatrix());
  EXPECT_EQ(painting.GetVector("_BrushPos"), glm::vec4(3.5f, 0.5f, 0.0f, 0.0f));
  drawer.ResetBrush();
  EXPECT_EQ(painting.GetVector("_BrushPos"), glm::vec4(-10000.0f, -10000.0f, -10000.0f, 0.0f));
}

TEST(ModelDrawer, ClearWithBrushColorUsesTheLastColourGiven) {
  PaintWorld w;
  ModelDraw::Scripts::ModelDrawer& drawer = w.MakeDrawer();
  engine::GameObject& hat = w.Make("Hat");
  drawer.PaintSetup(hat.transform(), Square(), nullptr);
  // Differs from the green the drawer woke with, so a clear that used the authored field would
  // fail below.
  drawer.SetBrushColor({0.3f, 0.2f, 0.1f, 1.0f});
  EXPECT_EQ(w.graphics->globals().GetColor("_BrushColor"), glm::vec4(0.3f, 0.2f, 0.1f, 1.0f));
  drawer.ClearWithBrushColor();
  EXPECT_EQ(drawer.PaintSurface()->PaintedTexture()->lastClearColor(), glm::vec4(0.3f, 0.2f, 0.1f, 1.0f));
  // Both textures have to be cleared, since the recorded blit copies the run-time texture into the
  // painted one and would otherwise bring old paint back.
  EXPECT_EQ(drawer.PaintSurface()->RunTimeTexture()->lastClearColor(), glm::vec4(0.3f, 0.2f, 0.1f, 1.0f));
}

TEST(ModelDrawer, CallsBeforePaintSetupAreErrorLinesNotCrashes) {
  PaintWorld w;
  ModelDraw::Scripts::ModelDrawer& drawer = w.MakeDrawer();
  // Made after the drawer, so that nothing logged while creating it enters the count.
  engine::LogCapture log;
  drawer.UpdateParameters({0, 0, 0});
  drawer.ResetBrush();
  drawer.StartDrawing();
  drawer.StopDrawing();
  drawer.ClearWithColor({1, 0, 0, 1});
  drawer.Dispose();
  // Six calls, five error lines in all. The count is exact, so a call that falls silent or starts
  // to log twice fails the test.
  EXPECT_EQ(log.Errors().size(), 5u);
}

TEST(ModelDrawer, TakesTheMainCameraAgainWhenItsCameraIsGoneAndDisposesOnDestroy) {
  PaintWorld w;
  ModelDraw::Scripts::ModelDrawer& drawer = w.MakeDrawer();
  // The drawer found this camera when it woke. Once it is gone, PaintSetup must look up the
  // MainCamera tag again and attach the buffer to the second camera.
  w.engine.Destroy(*w.cameraObject);
  w.engine.Frame(1.0f / 60.0f, {});
  engine::GameObject& second = w.Make("Second Camera");
  second.SetTag("MainCamera");
  auto& camera = second.AddComponent<engine::Camera>();
  engine::GameObject& hat = w.Make("Hat");
  drawer.PaintSetup(hat.transform(), Square(), nullptr);
  EXPECT_EQ(drawer.PaintCamera(), &camera);
  EXPECT_EQ(camera.commandBufferCount(), 1);
  std::shared_ptr<engine::RenderTexture> painted = drawer.PaintSurface()->PaintedTexture();
  // Destroying the drawer's object must dispose of its surface without an explicit Dispose: the
  // texture is released and the buffer leaves the camera, which lives on.
  w.engine.Destroy(drawer.gameObject());
  w.engine.Frame(1.0f / 60.0f, {});
  EXPECT_FALSE(painted->IsCreated());
  EXPECT_EQ(camera.commandBufferCount(), 0);
}

}  // namespace
}  // namespace paint_testing
