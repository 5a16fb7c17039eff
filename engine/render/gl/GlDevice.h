// The render device on OpenGL ES 3.0 (GLSL ES 3.00 only, so the same shaders run on
// WebGL2): uploads meshes and textures from their CPU objects, builds shader variants,
// draws cameras, command buffers, blits and the UI. Needs a current context made by the
// platform (EGL headless, SDL window) that outlives the device; knows nothing of either.
// Skinned renderers draw their material's variant with the keyword SKINNED added by the
// device (materials never enable it themselves); up to MAX_BONES bones.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Fwd.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/gl/GlObjects.h"
#include "engine/render/gl/GlUiRenderer.h"

namespace engine::gl {

class GlProgramCache;
class GlMesh;
class GlTexture;
struct GlProgram;

class GlDevice : public RenderDevice {
 public:
  static constexpr int MAX_BONES = 64;

  struct Options {
    // No default framebuffer (EGL surfaceless): the screen is an offscreen framebuffer of
    // the screen size, which ReadPixels(nullptr) reads. A window's context sets false.
    bool offscreenScreen = true;
    // Whether the CPU may block until the previous frame is done. WebGL forbids it (the
    // browser paces frames itself): the fence is then only polled.
    bool canWaitForGpu = true;
  };

  // Shader sources are read through `resources`, which must outlive the device.
  GlDevice(Resources& resources, Options options);
  ~GlDevice() override;
  GlDevice(const GlDevice&) = delete;
  GlDevice& operator=(const GlDevice&) = delete;

  std::string name() const override { return "gl"; }
  // GL_RENDERER and GL_VERSION of the context, for logs.
  const std::string& description() const { return description_; }
  // The longest side in pixels of a screen this context can draw and read back: the least
  // of its renderbuffer, texture and viewport limits.
  int maxScreenSide() const { return maxScreenSide_; }
  // Whether the offscreen screen of the last frame exists; false when it could not be made
  // (drawing then goes nowhere and ReadPixels of the screen fails).
  bool hasScreen() const { return !options_.offscreenScreen || isScreenComplete_; }

  void BeginFrame(glm::ivec2 screenSize) override;
  void RenderCamera(Engine& engine, Camera& camera, const ShaderGlobals& globals) override;
  void RenderUi(Engine& engine) override;
  void RenderFrameGraph(const FrameGraph& graph) override;
  void EndFrame() override;
  GpuFrameInfo gpuFrameInfo() const override;

  void SetRenderTarget(RenderTexture* target) override;
  void ClearColor(glm::vec4 color) override;
  void DrawMesh(const Mesh& mesh, int subMeshIndex, const glm::mat4& matrix, Material& material, int pass,
                const ShaderGlobals& globals) override;
  void Blit(TextureBase& source, RenderTexture& destination, Material* material,
            const ShaderGlobals& globals) override;
  void Release(RenderTexture& texture) override;
  void SetScissor(const PixelRegion* region) override;
  bool ReadPixels(RenderTexture* source, std::vector<std::uint8_t>& rgba, glm::ivec2& size) override;

  // What one draw needs besides mesh and material.
  struct DrawParams {
    glm::mat4 model{1.0f};
    const std::vector<glm::mat4>* bones = nullptr;  // skinning matrices (mesh to world)
    const TextureBase* mainTexOverride = nullptr;   // bound as "_MainTex" instead (blits)
    bool blend = false;
    bool additive = false;  // with blend: add instead of alpha-blending
    bool depthTest = false;
    bool depthWrite = false;
    bool cullBackFaces = false;  // skip the faces turned away (closed meshes)
  };
  // Draws one sub-mesh now into the bound target with the current camera matrices.
  void DrawNow(const Mesh& mesh, int subMeshIndex, const Material& material, const ShaderGlobals& globals,
               const DrawParams& params);
  // Waits until the GPU has finished every command so far (benchmarks, read-backs).
  void Finish();
  // The bound target's size in pixels.
  glm::ivec2 targetSize() const { return targetSize_; }
  // Replaces the camera matrices used by the following draws (UI: a pixel projection).
  void SetViewProjection(const glm::mat4& view, const glm::mat4& projection, glm::vec3 cameraPos);
  // Draw calls and vertices of the last frame's UI.
  const GlUiRenderer::Stats& uiStats() const { return ui_->lastFrame(); }

  // What the frame so far (since BeginFrame) did: mesh draws (UI aside) and their meshes in
  // order, renderers left out because their bounds lie outside the camera's view, clears and
  // texture uploads.
  struct FrameStats {
    int drawCalls = 0;
    int culled = 0;
    int clears = 0;
    int textureUploads = 0;
    std::vector<const Mesh*> drawnMeshes;  // valid while the meshes live
  };
  const FrameStats& frameStats() const { return stats_; }
  // GPU storage held now by everything this device made (textures, render targets, the
  // screen, vertex and index buffers), in bytes.
  GlMemory memory() const;
  // Whether the context has GPU timer queries (GL_EXT_disjoint_timer_query).
  bool hasGpuTimer() const { return hasGpuTimer_; }
  // GPU milliseconds of the last finished frame; negative when not known (no timer, or the
  // measurement was disjoint).
  double lastGpuMilliseconds() const { return lastGpuMilliseconds_; }

 private:
  void BindTarget(RenderTexture* target);
  void DrawParticles(Engine& engine, Camera& camera, const ShaderGlobals& globals);
  GlMesh* PrepareMesh(const Mesh& mesh);
  GlTexture* PrepareTexture(const TextureBase& texture);
  GlTexture* PrepareTarget(RenderTexture& texture);
  void ApplyUniforms(const GlProgram& program, const Material& material, const ShaderGlobals& globals,
                     const DrawParams& params);
  void ErrorOnce(const std::string& key, const std::string& text);
  // The black clear of the screen that BeginFrame put off, if nothing has cleared it since.
  void ClearPendingScreen();
  // Blocks until the GPU has finished the previous frame, so frames never queue up.
  void WaitForPreviousFrame();
  void ReadGpuTimer();

  Resources& resources_;
  Options options_;
  DeviceToken token_;
  std::unique_ptr<GlProgramCache> programs_;
  std::string description_;

  glm::ivec2 screenSize_{0};
  unsigned screenFramebuffer_ = 0, screenColor_ = 0, screenDepth_ = 0;
  bool isScreenComplete_ = false;
  bool isScreenClearPending_ = false;
  std::int64_t screenBytes_ = 0;
  int maxScreenSide_ = 0;  // pixels
  RenderTexture* target_ = nullptr;
  std::weak_ptr<const int> targetAlive_;  // expires when the target's storage goes
  glm::ivec2 targetSize_{0};
  bool targetHasDepth_ = false;
  // The region draws and blits are limited to (SetScissor), while hasScissor_.
  bool hasScissor_ = false;
  PixelRegion scissor_;

  glm::mat4 view_{1.0f}, projection_{1.0f};
  glm::vec3 cameraPos_{0.0f};
  float time_ = 0.0f;

  unsigned whiteTexture_ = 0, blackTexture_ = 0, bumpTexture_ = 0;
  std::shared_ptr<Shader> copyShader_;
  std::shared_ptr<Material> copyMaterial_;
  std::shared_ptr<Mesh> fullScreenTriangle_;
  std::shared_ptr<Mesh> particleQuads_;  // rebuilt for every particle system drawn
  std::set<std::string> reported_;
  FrameStats stats_;
  GLsync frameFence_ = nullptr;  // the last frame's end
  static constexpr int TIMER_QUERIES = 2;
  bool hasGpuTimer_ = false;
  bool isTiming_ = false;  // a frame's timer query is running
  GLuint timerQueries_[TIMER_QUERIES] = {};
  std::int64_t timerFrames_ = 0;  // frames timed so far
  double lastGpuMilliseconds_ = -1.0;
  double lastWaitMilliseconds_ = 0.0;
  std::shared_ptr<Font> graphFont_;  // the frame graph's label, loaded when first shown
  bool graphFontFailed_ = false;
  std::unique_ptr<GlUiRenderer> ui_;
};

}  // namespace engine::gl
