// The paint passes on the GL device, set up the way the paint engine does it: an island
// map drawn once in UV space, then per frame a command buffer at the camera's
// after-everything event that paints into a run-time texture and copies it back into the
// painted texture through the seam pass.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "tests/engine/render/GlFixture.h"

namespace engine::testing {
namespace {

constexpr int SIZE = 64;
const Rgba WHITE{255, 255, 255, 255};
const Rgba RED{255, 0, 0, 255};

// Two squares side by side in the world (x in [-2, 0] and [0, 2], y in [-1, 1], z = 0),
// apart in UV space: A at u 0.05..0.45, B at u 0.55..0.95, both v 0.1..0.9.
std::shared_ptr<Mesh> TwoIslands() {
  auto mesh = std::make_shared<Mesh>("TwoIslands");
  for (int island = 0; island < 2; ++island) {
    float x0 = island == 0 ? -2.0f : 0.0f, u0 = island == 0 ? 0.05f : 0.55f;
    auto base = static_cast<std::uint32_t>(mesh->vertices.size());
    mesh->vertices.insert(mesh->vertices.end(), {{x0, -1, 0}, {x0, 1, 0}, {x0 + 2, 1, 0}, {x0 + 2, -1, 0}});
    mesh->uv.insert(mesh->uv.end(), {{u0, 0.1f}, {u0, 0.9f}, {u0 + 0.4f, 0.9f}, {u0 + 0.4f, 0.1f}});
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) mesh->indices.push_back(base + i);
  }
  mesh->RecalculateNormals();
  mesh->MarkChanged();
  return mesh;
}

// The texel that shows world point (x, y) of the two-island mesh.
glm::ivec2 TexelOf(float x, float y) {
  float u = x < 0 ? 0.05f + (x + 2.0f) * 0.2f : 0.55f + x * 0.2f;
  float v = 0.1f + (y + 1.0f) * 0.4f;
  return {static_cast<int>(u * SIZE), static_cast<int>(v * SIZE)};
}

class GlPaint : public GlTest {
 protected:
  void SetUp() override {
    GlTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    mesh = TwoIslands();
    island = std::make_shared<RenderTexture>(SIZE, SIZE, 0, "island");
    island->filterMode = FilterMode::Point;
    graphics->SetRenderTarget(island);
    graphics->ClearRenderTarget({0, 0, 0, 0});
    runTime = std::make_shared<RenderTexture>(SIZE, SIZE, 0, "runTime");
    painted = std::make_shared<RenderTexture>(SIZE, SIZE, 0, "painted");
    for (auto& t : {runTime, painted}) {
      graphics->SetRenderTarget(t);
      graphics->ClearRenderTarget({1, 1, 1, 1});
    }
    filler = MakeMaterial("IslandFiller");
    checker = MakeMaterial("IslandChecker");
    painting = MakeMaterial("Painting");
    painting->SetTexture("_MainTex", painted);
    painting->SetVector("_BrushPos", {-1000, -1000, -1000, 0});
    painting->SetFloat("_BrushHardness", 0.5f);
    painting->SetFloat("_BrushFalloff", 0.5f);
    painting->SetFloat("_BrushTransparency", 0.0f);
    graphics->globals().SetColor("_BrushColor", {1, 0, 0, 1});
    graphics->globals().SetFloat("_BrushSize", 0.5f);

    graphics->SetPass(filler, 0);
    graphics->SetRenderTarget(island);
    graphics->DrawMeshNow(*mesh, glm::mat4(1.0f));
    checker->SetTexture("_IslandTex", island);
    checker->SetTexture("_MainTex", painted);

    buffer = std::make_shared<CommandBuffer>("TexturePainting: _MainTex");
    buffer->SetRenderTarget(runTime);
    buffer->DrawMesh(mesh, glm::mat4(1.0f), painting, 0, -1);
    buffer->Blit(runTime, painted, checker);
    GameObject& object = engine->CreateObject("Camera");
    object.transform().SetLocalPosition({0, 0, -10});
    camera = &object.AddComponent<Camera>();
    camera->AddCommandBuffer(CameraEvent::AfterEverything, buffer);
  }

  void Brush(glm::vec3 position, const glm::mat4& meshMatrix = glm::mat4(1.0f)) {
    painting->SetMatrix("MESH_MATRIX_M", meshMatrix);
    painting->SetVector("_BrushPos", glm::vec4(position, 0.0f));
  }
  Rgba Painted(glm::ivec2 texel) { return At(painted.get(), texel.x, texel.y); }

  std::shared_ptr<Mesh> mesh;
  std::shared_ptr<RenderTexture> island, runTime, painted;
  std::shared_ptr<Material> filler, checker, painting;
  std::shared_ptr<CommandBuffer> buffer;
  Camera* camera = nullptr;
};

TEST_F(GlPaint, IslandMapMarksExactlyTheCoveredTexels) {
  Screenshot("paint_island_map", island.get());
  EXPECT_GT(At(island.get(), TexelOf(-1, 0).x, TexelOf(-1, 0).y).r, 0);
  EXPECT_GT(At(island.get(), TexelOf(1.5f, 0.5f).x, TexelOf(1.5f, 0.5f).y).r, 0);
  EXPECT_EQ(At(island.get(), SIZE / 2, SIZE / 2), (Rgba{0, 0, 0, 0})) << "the gap between the islands";
  EXPECT_EQ(At(island.get(), 1, 1), (Rgba{0, 0, 0, 0}));
}

TEST_F(GlPaint, BrushColoursTexelsAroundItsPointAndNothingFarAway) {
  // The mesh stands 10 units to the right: the world position comes from MESH_MATRIX_M.
  glm::mat4 moved = glm::translate(glm::mat4(1.0f), glm::vec3(10, 0, 0));
  Brush({9, 0, 0}, moved);  // the centre of island A
  Step();
  Screenshot("paint_brush_at_point", painted.get());
  EXPECT_EQ(Painted(TexelOf(-1, 0)), RED);
  EXPECT_NE(Painted(TexelOf(-0.7f, 0)), WHITE) << "inside the brush radius";
  EXPECT_EQ(Painted(TexelOf(-1.8f, 0.8f)), WHITE) << "same island, out of reach";
  EXPECT_EQ(Painted(TexelOf(1, 0)), WHITE) << "other island";
  EXPECT_EQ(At(runTime.get(), TexelOf(-1, 0).x, TexelOf(-1, 0).y), RED)
      << "the paint pass wrote the run-time texture";
}

TEST_F(GlPaint, BrushFarAwayPaintsNothingButThePassesStillCopy) {
  const float inf = std::numeric_limits<float>::infinity();
  for (glm::vec3 far : {glm::vec3(-1000), glm::vec3(-10000), glm::vec3(inf), glm::vec3(-inf)}) {
    SCOPED_TRACE(far.x);
    graphics->SetRenderTarget(painted);
    graphics->ClearRenderTarget({1, 1, 1, 1});
    // The run-time texture differs where no triangle covers it, so the copy shows there.
    graphics->SetRenderTarget(runTime);
    graphics->ClearRenderTarget({0, 0, 1, 1});
    Brush(far);
    Step(2);
    glm::ivec2 size{0};
    std::vector<std::uint8_t> rgba = Read(painted.get(), &size);
    std::vector<std::uint8_t> marks = Read(island.get());
    int covered = 0;
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
      Rgba c{rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
      if (marks[i] > 0) {
        ++covered;
        ASSERT_EQ(c, WHITE) << "covered texel " << i / 4 << " changed";
      }
    }
    EXPECT_GT(covered, SIZE * SIZE / 2);
    EXPECT_EQ(Painted({1, 1}), (Rgba{0, 0, 255, 255})) << "the seam pass copied the run-time texture";
  }
}

TEST_F(GlPaint, PaintAccumulatesFromFrameToFrameAndEachAttachmentRunsOnce) {
  painting->SetFloat("_BrushTransparency", 0.75f);  // a quarter of the way per pass
  Brush({-1, 0, 0});
  glm::ivec2 centre = TexelOf(-1, 0);
  Step();
  Rgba one = Painted(centre);
  Step();
  Rgba two = Painted(centre);
  EXPECT_NEAR(one.g, 255 * 0.75, 2);
  EXPECT_NEAR(two.g, 255 * 0.75 * 0.75, 2);
  EXPECT_EQ(two.r, 255);
  // The same buffer attached a second time: two passes in one frame.
  camera->AddCommandBuffer(CameraEvent::AfterEverything, buffer);
  Step();
  EXPECT_NEAR(Painted(centre).g, 255 * std::pow(0.75, 4), 2);
  // The brush leaves: what was painted stays.
  Rgba before = Painted(centre);
  Brush({-10000, -10000, -10000});
  Step(2);
  EXPECT_EQ(Painted(centre), before);
  // Detached: nothing runs any more.
  camera->RemoveCommandBuffer(CameraEvent::AfterEverything, buffer);
  painting->SetFloat("_BrushTransparency", 0.0f);
  Brush({-1, 0, 0});
  Step();
  EXPECT_EQ(Painted(centre), before);
  Screenshot("paint_accumulated", painted.get());
}

TEST_F(GlPaint, ClearingBothTexturesFillsThemAndTheNextPassesStartFromThere) {
  Brush({-1, 0, 0});
  Step();
  ASSERT_EQ(Painted(TexelOf(-1, 0)), RED);
  const glm::vec4 green{0, 1, 0, 1};
  for (auto& t : {runTime, painted}) {
    graphics->SetRenderTarget(t);
    graphics->ClearRenderTarget(green);
  }
  for (RenderTexture* t : {runTime.get(), painted.get()})
    for (glm::ivec2 p : {glm::ivec2(0, 0), glm::ivec2(SIZE - 1, SIZE - 1), TexelOf(-1, 0), TexelOf(1, 0)})
      EXPECT_EQ(At(t, p.x, p.y), (Rgba{0, 255, 0, 255})) << t->name();
  Brush({-10000, -10000, -10000});
  Step();
  EXPECT_EQ(Painted(TexelOf(-1, 0)), (Rgba{0, 255, 0, 255}));
  EXPECT_EQ(Painted(TexelOf(1, 0)), (Rgba{0, 255, 0, 255}));
}

TEST_F(GlPaint, TexelsAlongASeamNextToPaintAreFilled) {
  graphics->globals().SetFloat("_BrushSize", 3.0f);
  painting->SetFloat("_BrushHardness", 0.9f);
  Brush({-1, 0, 0});  // all of island A (and the near part of B)
  Step();
  Screenshot("paint_seam_fill", painted.get());
  // Island A covers u 0.05..0.45: texel columns 4..28 have covered centres (3.2..28.8).
  int y = SIZE / 2;
  ASSERT_EQ(At(island.get(), 3, y).r, 255);
  ASSERT_EQ(At(island.get(), 2, y).r, 0);
  EXPECT_EQ(Painted({3, y}), RED);
  EXPECT_EQ(Painted({2, y}), RED) << "uncovered texel next to the island is filled from it";
  EXPECT_EQ(Painted({1, y}), WHITE) << "two texels away stays";
  ASSERT_EQ(At(island.get(), 29, y).r, 0);
  EXPECT_EQ(Painted({29, y}), Painted({28, y}));
  // Sampling across the seam with bilinear filtering no longer mixes in the clear colour.
  EXPECT_EQ(Painted({3, 6}), RED) << "row below the island's lower edge";
}

// Triangles with slanted edges, one on a corner of UV space, so that uncovered texels have
// covered edge neighbours, only covered corner neighbours, or lie on the texture's border.
std::shared_ptr<Mesh> SlantedIslands() {
  auto mesh = std::make_shared<Mesh>("SlantedIslands");
  const glm::vec2 uvs[] = {{0, 0},        {0.3f, 0},     {0, 0.3f},     {0.5f, 0.1f},  {0.9f, 0.45f},
                           {0.85f, 0.5f}, {0.3f, 0.55f}, {0.45f, 0.7f}, {0.3f, 0.85f}, {0.3f, 0.55f},
                           {0.3f, 0.85f}, {0.15f, 0.7f}, {1, 1},        {0.7f, 1},     {1, 0.7f}};
  for (glm::vec2 uv : uvs) {
    mesh->indices.push_back(static_cast<std::uint32_t>(mesh->vertices.size()));
    mesh->vertices.push_back({uv.x, uv.y, 0});
    mesh->uv.push_back(uv);
  }
  mesh->RecalculateNormals();
  mesh->MarkChanged();
  return mesh;
}

TEST_F(GlPaint, SeamPlanCopiesTheSameTexelsAsTheNeighbourSearch) {
  auto slanted = SlantedIslands();
  auto islands = std::make_shared<RenderTexture>(SIZE, SIZE, 0, "slantedIslands");
  islands->filterMode = FilterMode::Point;
  graphics->SetRenderTarget(islands);
  graphics->ClearRenderTarget({0, 0, 0, 0});
  graphics->SetPass(filler, 0);
  graphics->DrawMeshNow(*slanted, glm::mat4(1.0f));
  auto plan = std::make_shared<RenderTexture>(SIZE, SIZE, 0, "seamPlan");
  plan->filterMode = FilterMode::Point;
  auto planner = MakeMaterial("SeamPlan");
  graphics->Blit(*islands, *plan, planner.get());

  // Every texel of the run-time texture its own colour, so a wrong source shows.
  auto pattern = std::make_shared<Texture>(SIZE, SIZE, "pattern");
  pattern->filterMode = FilterMode::Point;
  for (int y = 0; y < SIZE; ++y)
    for (int x = 0; x < SIZE; ++x) {
      std::uint8_t* px = &pattern->pixels()[static_cast<std::size_t>(y * SIZE + x) * 4];
      px[0] = static_cast<std::uint8_t>(x * 4);
      px[1] = static_cast<std::uint8_t>(y * 4);
      px[2] = static_cast<std::uint8_t>((x * 7 + y * 13) & 255);
      px[3] = 255;
    }
  pattern->MarkChanged();
  graphics->Blit(*pattern, *runTime);

  auto searched = std::make_shared<RenderTexture>(SIZE, SIZE, 0, "searched");
  auto planned = std::make_shared<RenderTexture>(SIZE, SIZE, 0, "planned");
  auto searching = MakeMaterial("IslandChecker");
  searching->SetTexture("_IslandTex", islands);
  auto planning = MakeMaterial("IslandChecker");
  planning->SetTexture("_IslandTex", islands);
  planning->SetTexture("_SeamPlanTex", plan);
  planning->EnableKeyword("SEAM_PLAN");
  graphics->Blit(*runTime, *searched, searching.get());
  graphics->Blit(*runTime, *planned, planning.get());
  Screenshot("paint_seam_plan", plan.get());

  std::vector<std::uint8_t> marks = Read(islands.get()), source = Read(runTime.get());
  std::vector<std::uint8_t> bySearch = Read(searched.get()), byPlan = Read(planned.get());
  ASSERT_EQ(source, pattern->pixels());
  // The fill rule: covered texels and texels with no covered neighbour keep their colour;
  // the others take the first covered neighbour, edge neighbours before corners.
  const glm::ivec2 order[8] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}, {-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
  auto covered = [&](glm::ivec2 q) { return marks[static_cast<std::size_t>(q.y * SIZE + q.x) * 4] > 0; };
  int edgeFills = 0, cornerFills = 0, borderFills = 0;
  for (int y = 0; y < SIZE; ++y)
    for (int x = 0; x < SIZE; ++x) {
      glm::ivec2 p{x, y}, from = p;
      if (!covered(p))
        for (int i = 0; i < 8; ++i) {
          glm::ivec2 q = glm::clamp(p + order[i], glm::ivec2(0), glm::ivec2(SIZE - 1));
          if (covered(q)) {
            from = q;
            (i < 4 ? edgeFills : cornerFills) += 1;
            if (x == 0 || y == 0 || x == SIZE - 1 || y == SIZE - 1) ++borderFills;
            break;
          }
        }
      auto at = [&](const std::vector<std::uint8_t>& rgba, glm::ivec2 q) {
        std::size_t i = static_cast<std::size_t>(q.y * SIZE + q.x) * 4;
        return Rgba{rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
      };
      ASSERT_EQ(at(byPlan, p), at(source, from)) << "texel " << x << ", " << y;
      ASSERT_EQ(at(bySearch, p), at(source, from)) << "texel " << x << ", " << y;
    }
  EXPECT_GT(edgeFills, 20);
  EXPECT_GT(cornerFills, 0);
  EXPECT_GT(borderFills, 0);
}

// A bent strip of 24 x 6 quads over most of UV space: small triangles, as a hat has, so
// that most of them lie beyond the brush's reach.
std::shared_ptr<Mesh> Strip() {
  auto mesh = std::make_shared<Mesh>("Strip");
  const int columns = 24, rows = 6;
  for (int y = 0; y <= rows; ++y)
    for (int x = 0; x <= columns; ++x) {
      float u = static_cast<float>(x) / columns, v = static_cast<float>(y) / rows;
      mesh->vertices.push_back({u * 4.0f - 2.0f, v - 0.5f, 0.3f * std::sin(u * 5.0f)});
      mesh->uv.push_back({0.03f + 0.94f * u, 0.2f + 0.6f * v});
    }
  for (int y = 0; y < rows; ++y)
    for (int x = 0; x < columns; ++x) {
      auto i = static_cast<std::uint32_t>(y * (columns + 1) + x),
           row = static_cast<std::uint32_t>(columns + 1);
      for (std::uint32_t k : {i, i + row, i + row + 1, i, i + row + 1, i + 1}) mesh->indices.push_back(k);
    }
  mesh->RecalculateNormals();
  mesh->MarkChanged();
  return mesh;
}

// With "_PaintReach" the paint pass leaves out the triangles the brush cannot reach; the
// painted texture must come out the same, texel for texel, as when every triangle is drawn,
// whatever the mesh's matrix (turned, stretched unevenly) and the brush's size and position.
TEST_F(GlPaint, SkippingTrianglesOutOfTheBrushsReachPaintsTheSame) {
  auto strip = Strip();
  graphics->SetRenderTarget(island);
  graphics->ClearRenderTarget({0, 0, 0, 0});
  graphics->SetPass(filler, 0);
  graphics->DrawMeshNow(*strip, glm::mat4(1.0f));
  camera->RemoveCommandBuffer(CameraEvent::AfterEverything, buffer);
  auto stripBuffer = std::make_shared<CommandBuffer>("TexturePainting: _MainTex");
  stripBuffer->SetRenderTarget(runTime);
  stripBuffer->DrawMesh(strip, glm::mat4(1.0f), painting, 0, -1);
  stripBuffer->Blit(runTime, painted, checker);
  camera->AddCommandBuffer(CameraEvent::AfterEverything, stripBuffer);
  painting->SetFloat("_BrushTransparency", 0.4f);  // strokes pile up, so every pass counts
  float longest = 0.0f;  // the mesh's longest edge, as the paint surface measures it
  for (std::size_t i = 0; i < strip->indices.size(); i += 3)
    for (int k = 0; k < 3; ++k)
      longest = std::max(longest, glm::length(strip->vertices[strip->indices[i + k]] -
                                              strip->vertices[strip->indices[i + (k + 1) % 3]]));

  glm::mat4 turned = glm::rotate(glm::translate(glm::mat4(1.0f), glm::vec3(5, -1, 2)), 0.7f,
                                 glm::normalize(glm::vec3(1, 2, 0.5f)));
  turned = glm::scale(turned, glm::vec3(1.5f, 0.4f, 2.0f));
  struct Stroke {
    glm::vec3 brush;  // in the mesh's own space; the matrix takes it to the world
    float size;
  };
  const Stroke strokes[] = {{{-1.2f, 0.0f, 0.3f}, 0.5f}, {{0.3f, 0.4f, 0.2f}, 0.3f},
                            {{1.9f, -0.5f, 0.0f}, 0.8f}, {{0.0f, 0.0f, 5.0f}, 0.4f},
                            {{-10000, 0, 0}, 0.5f},      {{0.9f, 0.1f, -0.2f}, 3.0f}};
  std::vector<std::uint8_t> results[2];
  int paintedTexels = 0;
  for (int run = 0; run < 2; ++run) {
    for (auto& t : {runTime, painted}) {
      graphics->SetRenderTarget(t);
      graphics->ClearRenderTarget({1, 1, 1, 1});
    }
    painting->SetFloat("_PaintReach", run == 0 ? 0.0f : longest);
    for (const glm::mat4& matrix : {glm::mat4(1.0f), turned})
      for (const Stroke& stroke : strokes) {
        graphics->globals().SetFloat("_BrushSize", stroke.size);
        Brush(glm::vec3(matrix * glm::vec4(stroke.brush, 1.0f)), matrix);
        Step();
      }
    results[run] = Read(painted.get());
  }
  ASSERT_EQ(results[0].size(), results[1].size());
  for (std::size_t i = 0; i < results[0].size(); i += 4) {
    ASSERT_EQ(Rgba({results[0][i], results[0][i + 1], results[0][i + 2], results[0][i + 3]}),
              Rgba({results[1][i], results[1][i + 1], results[1][i + 2], results[1][i + 3]}))
        << "texel " << (i / 4) % SIZE << ", " << (i / 4) / SIZE;
    if (results[0][i + 1] != 255) ++paintedTexels;
  }
  EXPECT_GT(paintedTexels, SIZE * SIZE / 8);  // the strokes really painted
  Screenshot("paint_skipped_triangles", painted.get());
}

}  // namespace
}  // namespace engine::testing
