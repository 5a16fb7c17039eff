// What draws: the GL device on a real context, or the null device that keeps everything
// on the CPU so game logic runs without a GPU. Graphics drives a device once per frame
// and forwards immediate calls; a device never reaches into game code.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Fwd.h"
#include "engine/render/FrameGraph.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

namespace engine {

class Camera;

// What a device knows of the GPU's side of the frames, for frame statistics.
struct GpuFrameInfo {
  bool hasGpuTimer = false;       // whether gpuMilliseconds is ever measured
  double gpuMilliseconds = -1.0;  // the last frame the GPU finished; negative when unknown
  double waitMilliseconds = 0.0;  // this frame's wait for the GPU to finish the previous one
  std::int64_t textureBytes = 0;  // GPU storage held now: textures, render targets, the screen
  std::int64_t bufferBytes = 0;   // vertex and index buffers
};

// A rectangle of target pixels, from `min` (inclusive) to `max` (exclusive); empty when
// either side has no width.
struct PixelRegion {
  glm::ivec2 min{0};
  glm::ivec2 max{0};
  bool empty() const { return max.x <= min.x || max.y <= min.y; }
  bool operator==(const PixelRegion&) const = default;
};

class RenderDevice {
 public:
  virtual ~RenderDevice() = default;
  virtual std::string name() const = 0;

  // Frame: BeginFrame, every camera in depth order (its drawing, then its command
  // buffers through the immediate calls below), the screen-space UI, EndFrame.
  virtual void BeginFrame(glm::ivec2 screenSize) = 0;
  virtual void RenderCamera(Engine& engine, Camera& camera, const ShaderGlobals& globals) = 0;
  virtual void RenderUi(Engine& engine) = 0;
  // The frame-time graph over everything else; a device that draws nothing ignores it.
  virtual void RenderFrameGraph(const FrameGraph& graph) { (void)graph; }
  virtual void EndFrame() = 0;
  virtual GpuFrameInfo gpuFrameInfo() const { return {}; }

  // Immediate calls. A null target is the camera's or the screen's own.
  virtual void SetRenderTarget(RenderTexture* target) = 0;
  virtual void ClearColor(glm::vec4 color) = 0;
  // Draws `mesh` (one sub-mesh) with `material` into the active target; pass -1 is all.
  virtual void DrawMesh(const Mesh& mesh, int subMeshIndex, const glm::mat4& matrix, Material& material,
                        int pass, const ShaderGlobals& globals) = 0;
  // Copies a texture into `destination` through `material` (its "_MainTex" bound to the
  // source), or plainly when `material` is null.
  virtual void Blit(TextureBase& source, RenderTexture& destination, Material* material,
                    const ShaderGlobals& globals) = 0;
  virtual void Release(RenderTexture& texture) = 0;
  // Limits the draws and blits that follow to `region` of the active target (null: the
  // whole target again). A device that draws nothing ignores it; one that draws skips a
  // draw or blit whose region is empty. Clears are never limited.
  virtual void SetScissor(const PixelRegion* region) { (void)region; }

  // RGBA8 rows bottom first, from a render texture or (null) the last frame on screen;
  // false when the device has no pixels to give.
  virtual bool ReadPixels(RenderTexture* source, std::vector<std::uint8_t>& rgba, glm::ivec2& size) = 0;
};

}  // namespace engine
