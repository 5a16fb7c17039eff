#include "game/paint/PaintableTexture.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Graphics.h"

namespace ModelDraw::Scripts {

namespace {

// Shader properties, interned once.
struct Ids {
  engine::PropertyId meshMvp{"MESH_MATRIX_M"};
  engine::PropertyId mainTex{"_MainTex"};
  engine::PropertyId islandTex{"_IslandTex"};
  engine::PropertyId seamPlanTex{"_SeamPlanTex"};
  engine::PropertyId shapeTex{"_ShapeTex"};
  engine::PropertyId brushPos{"_BrushPos"};
  engine::PropertyId brushTransparency{"_BrushTransparency"};
  engine::PropertyId brushHardness{"_BrushHardness"};
  engine::PropertyId brushFalloff{"_BrushFalloff"};
  engine::PropertyId paintReach{"_PaintReach"};
  engine::PropertyId brushSize{"_BrushSize"};
};

const Ids& Id() {
  static const Ids ids;
  return ids;
}

// Far from any mesh: nothing is painted before the first brush update.
const glm::vec4 NO_BRUSH{-1000.0f, -1000.0f, -1000.0f, 0.0f};

// The longest triangle edge of the mesh in object space, or 0 when a corner index or
// position is unusable: the paint pass then draws every triangle.
float LongestEdge(const engine::Mesh& mesh) {
  float longest = 0.0f;
  const std::size_t count = mesh.vertices.size();
  for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    const std::uint32_t a = mesh.indices[i], b = mesh.indices[i + 1], c = mesh.indices[i + 2];
    if (a >= count || b >= count || c >= count) return 0.0f;
    const glm::vec3 &pa = mesh.vertices[a], &pb = mesh.vertices[b], &pc = mesh.vertices[c];
    longest = std::max({longest, glm::length(pb - pa), glm::length(pc - pb), glm::length(pa - pc)});
  }
  return std::isfinite(longest) ? longest : 0.0f;
}

// The brush size the paint pass sees: the material's own value, else the global one.
float BrushSize(const engine::Material& material, const engine::ShaderGlobals& globals) {
  auto own = material.floats().find(Id().brushSize);
  if (own != material.floats().end()) return own->second;
  auto global = globals.floats().find(Id().brushSize);
  return global != globals.floats().end() ? global->second : 0.0f;
}

std::shared_ptr<engine::RenderTexture> MakeTexture(int size, engine::FilterMode filter, const char* name) {
  auto texture = std::make_shared<engine::RenderTexture>(size, size, 0, name);
  texture->filterMode = filter;
  texture->anisoLevel = 0;
  texture->useMipMap = false;
  return texture;
}

}  // namespace

PaintableTexture::PaintableTexture(engine::Engine& engine, glm::vec4 clearColor,
                                   std::shared_ptr<engine::Texture> clearTexture, int size)
    : engine_(engine),
      paintRegion_(std::make_shared<engine::PixelRegion>()),
      seamRegions_(std::make_shared<std::vector<engine::PixelRegion>>()) {
  paintRegion_->max = glm::ivec2(std::max(size, 1));
  seamRegions_->push_back(*paintRegion_);
  islandTexture = MakeTexture(size, engine::FilterMode::Point, "IslandMap");
  Clear(islandTexture, glm::vec4(0.0f));
  seamPlanTexture = MakeTexture(size, engine::FilterMode::Point, "SeamPlan");
  runTimeTexture = MakeTexture(size, engine::FilterMode::Bilinear, "RunTimePaint");
  paintedTexture = MakeTexture(size, engine::FilterMode::Bilinear, "PaintedTexture");
  for (const auto& texture : {runTimeTexture, paintedTexture}) {
    Clear(texture, clearColor);
    if (clearTexture != nullptr && engine_.hasGraphics()) engine_.graphics().Blit(*clearTexture, *texture);
  }
}

void PaintableTexture::Clear(const std::shared_ptr<engine::RenderTexture>& texture, glm::vec4 color) {
  if (!engine_.hasGraphics()) return;
  engine::Graphics& graphics = engine_.graphics();
  graphics.SetRenderTarget(texture);
  graphics.ClearRenderTarget(color);
}

void PaintableTexture::InitMaterials(std::shared_ptr<engine::Shader> islandFillerShader,
                                     std::shared_ptr<engine::Shader> islandCheckerShader,
                                     std::shared_ptr<engine::Shader> paintingShader) {
  islandFillerMaterial = std::make_shared<engine::Material>(std::move(islandFillerShader), "IslandFiller");
  islandCheckerMaterial = std::make_shared<engine::Material>(std::move(islandCheckerShader), "IslandChecker");
  paintingMaterial = std::make_shared<engine::Material>(std::move(paintingShader), "Painting");
  seamPlanMaterial =
      std::make_shared<engine::Material>(std::make_shared<engine::Shader>("SeamPlan"), "SeamPlan");
  paintingMaterial->SetTexture(Id().mainTex, paintedTexture);
  paintingMaterial->SetVector(Id().brushPos, NO_BRUSH);
}

void PaintableTexture::InitBrush(std::shared_ptr<engine::Texture> shape, float falloff, float brushHardness,
                                 float transparency) {
  if (paintingMaterial == nullptr) return;
  paintingMaterial->SetTexture(Id().shapeTex, std::move(shape));
  paintingMaterial->SetFloat(Id().brushFalloff, falloff);
  paintingMaterial->SetFloat(Id().brushHardness, brushHardness);
  paintingMaterial->SetFloat(Id().brushTransparency, transparency);
}

void PaintableTexture::InitCB(engine::Camera& paintCamera, std::shared_ptr<engine::Mesh> mesh) {
  camera = &paintCamera;
  cameraAlive_ = paintCamera.LifetimeToken();
  if (mesh == nullptr) {
    engine::Log::Error("PaintableTexture: no mesh to paint on");
    return;
  }
  PrepareIslands(*mesh);
  // Lets the paint pass skip the triangles the brush cannot reach (see Painting.vert).
  paintReach_ = LongestEdge(*mesh);
  if (paintingMaterial != nullptr) paintingMaterial->SetFloat(Id().paintReach, paintReach_);
  paintMesh_ = mesh;
  // One seam pass over the whole texture now: from here on the passes only need to run
  // where the brush can reach (PaintRegion), everything else already holds their result.
  if (engine_.hasGraphics() && islandCheckerMaterial != nullptr)
    engine_.graphics().Blit(*runTimeTexture, *paintedTexture, islandCheckerMaterial.get());
  CreateCB(std::move(mesh));
}

void PaintableTexture::PrepareIslands(const engine::Mesh& mesh) {
  if (engine_.hasGraphics() && islandFillerMaterial != nullptr) {
    engine::Graphics& graphics = engine_.graphics();
    graphics.SetPass(islandFillerMaterial, 0);
    graphics.SetRenderTarget(islandTexture);
    graphics.DrawMeshNow(mesh, glm::mat4(1.0f));
    // The seam pass's choice of source texel depends only on the island map: make it now,
    // so that per frame the island checker copies through the plan without a search.
    if (seamPlanMaterial != nullptr) graphics.Blit(*islandTexture, *seamPlanTexture, seamPlanMaterial.get());
  }
  if (islandCheckerMaterial != nullptr) {
    islandCheckerMaterial->SetTexture(Id().islandTex, islandTexture);
    islandCheckerMaterial->SetTexture(Id().seamPlanTex, seamPlanTexture);
    islandCheckerMaterial->EnableKeyword("SEAM_PLAN");
    islandCheckerMaterial->SetTexture(Id().mainTex, paintedTexture);
  }
}

void PaintableTexture::CreateCB(std::shared_ptr<engine::Mesh> mesh) {
  commandBuffer = std::make_shared<engine::CommandBuffer>("TexturePainting: _MainTex");
  // Paint pass: read the painted texture, write the run-time one; the seam pass copies it back.
  commandBuffer->SetRenderTarget(runTimeTexture);
  commandBuffer->DrawMesh(std::move(mesh), glm::mat4(1.0f), paintingMaterial, 0, -1, paintRegion_);
  commandBuffer->Blit(runTimeTexture, paintedTexture, islandCheckerMaterial, seamRegions_);
  camera->AddCommandBuffer(engine::CameraEvent::AfterEverything, commandBuffer);
}

void PaintableTexture::UpdateShaderParameters(const glm::mat4& mMatrix, glm::vec3 brushPos) {
  if (paintingMaterial == nullptr) return;
  paintingMaterial->SetMatrix(Id().meshMvp, mMatrix);
  paintingMaterial->SetVector(Id().brushPos, glm::vec4(brushPos, 0.0f));
  UpdatePaintRegion(mMatrix, brushPos);
}

void PaintableTexture::UpdatePaintRegion(const glm::mat4& mMatrix, glm::vec3 brushPos) {
  const int size = std::max(runTimeTexture->width(), 1);
  engine::PixelRegion& region = *paintRegion_;
  std::vector<engine::PixelRegion>& seam = *seamRegions_;
  const engine::PixelRegion whole{glm::ivec2(0), glm::ivec2(size)};
  region = whole;
  seam.assign(1, whole);
  if (paintMesh_ == nullptr || !(paintReach_ > 0.0f)) return;  // the paint pass draws everything
  const float brushSize =
      engine_.hasGraphics() ? BrushSize(*paintingMaterial, engine_.graphics().globals()) : 0.0f;
  const bool isParked =
      !(std::fabs(brushPos.x) < 1.0e6f && std::fabs(brushPos.y) < 1.0e6f && std::fabs(brushPos.z) < 1.0e6f) ||
      !(brushSize > 0.0f);
  if (isParked) {
    region.max = glm::ivec2(0);
    seam.clear();
    return;
  }
  // The paint pass's reach (Painting.vert) with a percent more, so rounding on either side
  // never leaves out a triangle it draws.
  const glm::mat3 m(mMatrix);
  const float stretch = std::sqrt(glm::dot(m[0], m[0]) + glm::dot(m[1], m[1]) + glm::dot(m[2], m[2]));
  const float reach = (brushSize + paintReach_ * stretch) * 1.01f + 1.0e-4f;
  if (!std::isfinite(reach)) return;
  const engine::Mesh& mesh = *paintMesh_;
  const std::size_t count = mesh.vertices.size();
  std::vector<std::uint8_t>& inReach = inReach_;
  inReach.resize(count);
  for (std::size_t i = 0; i < count; ++i) {
    glm::vec3 offset = glm::vec3(mMatrix * glm::vec4(mesh.vertices[i], 1.0f)) - brushPos;
    inReach[i] = !(glm::dot(offset, offset) > reach * reach);  // NaN counts as in reach
  }
  const bool hasUv = mesh.uv.size() == count;
  constexpr int CELLS = 16;  // a side of the seam pass's grid
  seamCells_.assign(CELLS * CELLS, 0);
  const float texels = static_cast<float>(size);
  const int cellSide = (size + CELLS - 1) / CELLS;
  glm::ivec2 lo(size), hi(0);
  for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
    const std::uint32_t a = mesh.indices[t], b = mesh.indices[t + 1], c = mesh.indices[t + 2];
    if (a >= count || b >= count || c >= count) continue;  // LongestEdge has refused such a mesh
    if (!(inReach[a] || inReach[b] || inReach[c])) continue;
    glm::vec2 uvLo(std::numeric_limits<float>::max()), uvHi(std::numeric_limits<float>::lowest());
    for (std::uint32_t v : {a, b, c}) {
      glm::vec2 uv = hasUv ? mesh.uv[v] : glm::vec2(0.0f);
      if (!std::isfinite(uv.x) || !std::isfinite(uv.y)) return;  // the whole texture
      uvLo = glm::min(uvLo, uv);
      uvHi = glm::max(uvHi, uv);
    }
    // Texels whose centre the triangle may cover, one more on each side for the seam
    // pass's neighbours, and one for rounding.
    glm::ivec2 first = glm::ivec2(glm::floor(glm::clamp(uvLo, -1.0f, 2.0f) * texels)) - 2;
    glm::ivec2 last = glm::ivec2(glm::ceil(glm::clamp(uvHi, -1.0f, 2.0f) * texels)) + 2;
    first = glm::clamp(first, glm::ivec2(0), glm::ivec2(size));
    last = glm::clamp(last, glm::ivec2(0), glm::ivec2(size));
    if (last.x <= first.x || last.y <= first.y) continue;  // off the texture
    lo = glm::min(lo, first);
    hi = glm::max(hi, last);
    for (int y = first.y / cellSide; y <= (last.y - 1) / cellSide; ++y)
      for (int x = first.x / cellSide; x <= (last.x - 1) / cellSide; ++x) seamCells_[y * CELLS + x] = 1;
  }
  seam.clear();
  if (hi.x <= lo.x) {  // no triangle in reach: the passes would change nothing
    region.max = glm::ivec2(0);
    return;
  }
  region.min = lo;
  region.max = hi;
  // Runs of marked cells along each row, each grown down over the rows below that have the
  // same run.
  for (int y = 0; y < CELLS; ++y) {
    for (int x = 0; x < CELLS;) {
      if (seamCells_[y * CELLS + x] != 1) {
        ++x;
        continue;
      }
      int end = x;
      while (end < CELLS && seamCells_[y * CELLS + end] == 1) ++end;
      int bottom = y + 1;
      auto sameRun = [&](int row) {
        for (int k = x; k < end; ++k)
          if (seamCells_[row * CELLS + k] != 1) return false;
        return (x == 0 || seamCells_[row * CELLS + x - 1] != 1) &&
               (end == CELLS || seamCells_[row * CELLS + end] != 1);
      };
      while (bottom < CELLS && sameRun(bottom)) {
        for (int k = x; k < end; ++k) seamCells_[bottom * CELLS + k] = 2;  // taken
        ++bottom;
      }
      seam.push_back({glm::min(glm::ivec2(x, y) * cellSide, glm::ivec2(size)),
                      glm::min(glm::ivec2(end, bottom) * cellSide, glm::ivec2(size))});
      x = end;
    }
  }
}

void PaintableTexture::StartDrawing() {
  if (commandBuffer == nullptr || !HasCamera()) return;
  camera->AddCommandBuffer(engine::CameraEvent::AfterEverything, commandBuffer);
}

void PaintableTexture::SropDrawing() {
  if (commandBuffer == nullptr || !HasCamera()) return;
  camera->RemoveCommandBuffer(engine::CameraEvent::AfterEverything, commandBuffer);
}

void PaintableTexture::ClearWithColor(glm::vec4 color) {
  Clear(runTimeTexture, color);
  Clear(paintedTexture, color);
}

void PaintableTexture::Dispose() {
  SropDrawing();
  for (const auto& texture : {islandTexture, seamPlanTexture, runTimeTexture, paintedTexture}) {
    if (engine_.hasGraphics()) engine_.graphics().Release(*texture);
    texture->Release();
    texture->DiscardContents();
  }
  isDisposed_ = true;
}

}  // namespace ModelDraw::Scripts
