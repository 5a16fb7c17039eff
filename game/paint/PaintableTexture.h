// A paint surface for one mesh: an island map and its seam plan, a run-time and a painted
// render texture, the materials and the command buffer that paints in UV space after a camera has drawn.
// Owns its textures and buffer; knows nothing of the game. Uses the render API only.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Fwd.h"
#include "engine/render/Camera.h"
#include "engine/render/CommandBuffer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

namespace ModelDraw::Scripts {

class PaintableTexture {
 public:
  // Creates and clears the size x size textures on the engine's graphics; the run-time
  // and painted textures start as `clearColor`, covered by `clearTexture` when given.
  PaintableTexture(engine::Engine& engine, glm::vec4 clearColor,
                   std::shared_ptr<engine::Texture> clearTexture, int size);
  PaintableTexture(const PaintableTexture&) = delete;
  PaintableTexture& operator=(const PaintableTexture&) = delete;

  void InitMaterials(std::shared_ptr<engine::Shader> islandFillerShader,
                     std::shared_ptr<engine::Shader> islandCheckerShader,
                     std::shared_ptr<engine::Shader> paintingShader);
  void InitBrush(std::shared_ptr<engine::Texture> shape, float falloff, float brushHardness,
                 float transparency);
  // Builds the island map of `mesh`, records the two passes and attaches them to `camera`.
  void InitCB(engine::Camera& camera, std::shared_ptr<engine::Mesh> mesh);
  // The mesh's local-to-world matrix and the brush position in world space. Also works out
  // which texels the passes can change from there (PaintRegion).
  void UpdateShaderParameters(const glm::mat4& mMatrix, glm::vec3 brushPos);
  // Attaches the buffer once more: every attachment runs both passes once per frame.
  void StartDrawing();
  // Removes every attachment of the buffer (nothing when the camera is gone).
  void SropDrawing();
  void ClearWithColor(glm::vec4 color);
  // Detaches and releases the textures; the object is not used afterwards.
  void Dispose();

  const std::shared_ptr<engine::RenderTexture>& PaintedTexture() const { return paintedTexture; }
  const std::shared_ptr<engine::RenderTexture>& IslandTexture() const { return islandTexture; }
  // Per texel, where the seam pass copies from; made with the island map.
  const std::shared_ptr<engine::RenderTexture>& SeamPlanTexture() const { return seamPlanTexture; }
  const std::shared_ptr<engine::RenderTexture>& RunTimeTexture() const { return runTimeTexture; }
  const std::shared_ptr<engine::Material>& PaintingMaterial() const { return paintingMaterial; }
  const std::shared_ptr<engine::Material>& IslandCheckerMaterial() const { return islandCheckerMaterial; }
  const std::shared_ptr<engine::CommandBuffer>& CommandBuffer() const { return commandBuffer; }
  // The texels the two passes are limited to: the UV bounds of the triangles with a corner
  // in the brush's reach (as the paint pass's own test, with some slack), widened by the
  // seam pass's one-texel reach. Everywhere else the passes would write what the texture
  // already holds. Empty while the brush is out of reach; the whole texture before the
  // first brush update, or when the mesh gives no usable edge length.
  const engine::PixelRegion& PaintRegion() const { return *paintRegion_; }
  // The seam pass's share of it, in a few rectangles: the cells of a coarse grid over the
  // texture that those triangles' bounds touch, so that UV islands far apart in the
  // texture do not bring in everything between them.
  const std::vector<engine::PixelRegion>& SeamRegions() const { return *seamRegions_; }
  bool isDisposed() const { return isDisposed_; }

 private:
  bool HasCamera() const { return camera != nullptr && !cameraAlive_.expired(); }
  void PrepareIslands(const engine::Mesh& mesh);
  void CreateCB(std::shared_ptr<engine::Mesh> mesh);
  void UpdatePaintRegion(const glm::mat4& mMatrix, glm::vec3 brushPos);
  void Clear(const std::shared_ptr<engine::RenderTexture>& texture, glm::vec4 color);

  engine::Engine& engine_;
  std::shared_ptr<engine::RenderTexture> islandTexture;
  std::shared_ptr<engine::RenderTexture> seamPlanTexture;
  std::shared_ptr<engine::RenderTexture> runTimeTexture;
  std::shared_ptr<engine::RenderTexture> paintedTexture;
  std::shared_ptr<engine::Material> islandFillerMaterial;
  std::shared_ptr<engine::Material> islandCheckerMaterial;
  std::shared_ptr<engine::Material> paintingMaterial;
  std::shared_ptr<engine::Material> seamPlanMaterial;
  std::shared_ptr<engine::CommandBuffer> commandBuffer;
  std::shared_ptr<engine::PixelRegion> paintRegion_;
  std::shared_ptr<std::vector<engine::PixelRegion>> seamRegions_;
  std::vector<std::uint8_t> seamCells_;            // scratch: the grid cells the seam pass must cover
  std::shared_ptr<const engine::Mesh> paintMesh_;  // its positions, uvs and triangles
  float paintReach_ = 0.0f;                        // the mesh's longest edge
  std::vector<std::uint8_t> inReach_;              // scratch for PaintRegion, per vertex
  engine::Camera* camera = nullptr;
  std::weak_ptr<const void> cameraAlive_;
  bool isDisposed_ = false;
};

}  // namespace ModelDraw::Scripts
