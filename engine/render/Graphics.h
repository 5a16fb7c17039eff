// The rendering service of one engine: owns the device and the global shader values,
// draws every frame in the engine's render phase (cameras by depth, then each camera's
// after-everything command buffers, then the UI), and offers the immediate calls
// (render target, clear, draw a mesh now, blit, execute a buffer).
#pragma once

#include <memory>

#include "engine/core/Event.h"
#include "engine/core/Fwd.h"
#include "engine/render/CommandBuffer.h"
#include "engine/render/Material.h"
#include "engine/render/RenderDevice.h"

namespace engine {

class Camera;

class Graphics {
 public:
  Graphics(Engine& engine, std::unique_ptr<RenderDevice> device);
  ~Graphics();
  Graphics(const Graphics&) = delete;
  Graphics& operator=(const Graphics&) = delete;

  // The graphics of `engine`; throws std::logic_error if none was set up.
  static Graphics& Of(Engine& engine);

  RenderDevice& device() { return *device_; }
  ShaderGlobals& globals() { return globals_; }
  // Drawn over the UI while visible.
  FrameGraph& frameGraph() { return frameGraph_; }

  void SetRenderTarget(const std::shared_ptr<RenderTexture>& target);
  void ClearRenderTarget(glm::vec4 color);
  // Chooses the material and pass for DrawMeshNow.
  void SetPass(const std::shared_ptr<Material>& material, int pass);
  void DrawMeshNow(const Mesh& mesh, const glm::mat4& matrix, int subMeshIndex = 0);
  void Blit(TextureBase& source, RenderTexture& destination, Material* material = nullptr);
  void ExecuteCommandBuffer(const CommandBuffer& buffer);
  void Release(RenderTexture& texture) { device_->Release(texture); }

  // One frame; called in the engine's render phase.
  void Render();
  std::int64_t framesRendered() const { return framesRendered_; }

 private:
  Engine& engine_;
  std::unique_ptr<RenderDevice> device_;
  ShaderGlobals globals_;
  FrameGraph frameGraph_;
  std::shared_ptr<Material> passMaterial_;
  int pass_ = 0;
  std::int64_t framesRendered_ = 0;
  HandlerId renderHandler_ = 0;
};

}  // namespace engine
