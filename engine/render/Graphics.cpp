/*
 * Turns the engine's render event into device calls. The constructor attaches the service to the
 * engine, and from then on the event runs Render, which walks the cameras and replays their
 * command buffers through the same immediate calls that other code can make directly. Those calls
 * share state: the device's current target and scissor, the material and pass kept by SetPass, and
 * globals_, which goes along with draws and blits.
 */
#include "engine/render/Graphics.h"

#include <stdexcept>
#include <type_traits>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"

namespace engine {

Graphics::Graphics(Engine& engine, std::unique_ptr<RenderDevice> device)
    : engine_(engine), device_(std::move(device)) {
  engine_.SetGraphics(this);
  renderHandler_ = engine_.onRender.Add([this] { Render(); });
}

Graphics::~Graphics() {
  // The handler captures this, so it has to be gone before the object is.
  engine_.onRender.Remove(renderHandler_);
  // Another Graphics may have been attached since; the engine's pointer is cleared only while it
  // still names this one.
  if (engine_.hasGraphics() && &engine_.graphics() == this) engine_.SetGraphics(nullptr);
}

Graphics& Graphics::Of(Engine& engine) {
  if (!engine.hasGraphics()) throw std::logic_error("no rendering service is set up for this engine");
  return engine.graphics();
}

void Graphics::SetRenderTarget(const std::shared_ptr<RenderTexture>& target) {
  if (target && !target->IsCreated()) target->Create();
  device_->SetRenderTarget(target.get());
}

void Graphics::ClearRenderTarget(glm::vec4 color) {
  device_->ClearColor(color);
}

void Graphics::SetPass(const std::shared_ptr<Material>& material, int pass) {
  // Holding a shared pointer keeps the material alive between SetPass and the draws that use it.
  passMaterial_ = material;
  pass_ = pass;
}

void Graphics::DrawMeshNow(const Mesh& mesh, const glm::mat4& matrix, int subMeshIndex) {
  if (!passMaterial_) throw std::logic_error("DrawMeshNow needs a material chosen by SetPass");
  device_->DrawMesh(mesh, subMeshIndex, matrix, *passMaterial_, pass_, globals_);
}

void Graphics::Blit(TextureBase& source, RenderTexture& destination, Material* material) {
  if (!destination.IsCreated()) destination.Create();
  device_->Blit(source, destination, material, globals_);
}

void Graphics::ExecuteCommandBuffer(const CommandBuffer& buffer) {
  for (const RenderCommand& command : buffer.commands()) {
    std::visit(
        [this](const auto& c) {
          using C = std::decay_t<decltype(c)>;
          if constexpr (std::is_same_v<C, SetRenderTargetCommand>) {
            SetRenderTarget(c.target);
          } else if constexpr (std::is_same_v<C, ClearRenderTargetCommand>) {
            device_->ClearColor(c.color);
          } else if constexpr (std::is_same_v<C, DrawMeshCommand>) {
            if (c.mesh && c.material) {
              // The scissor is device state, so it is lifted right after this draw; otherwise it
              // would clip whatever comes next.
              if (c.region) device_->SetScissor(c.region.get());
              device_->DrawMesh(*c.mesh, c.subMeshIndex, c.matrix, *c.material, c.shaderPass, globals_);
              if (c.region) device_->SetScissor(nullptr);
            }
          } else if constexpr (std::is_same_v<C, BlitCommand>) {
            if (c.source && c.destination && !c.regions) {
              Blit(*c.source, *c.destination, c.material.get());
            } else if (c.source && c.destination) {
              // One blit per rectangle: three regions give three blits and a single scissor reset.
              // A list that is present but empty copies nothing, unlike a missing list, which
              // copies the whole source.
              for (const PixelRegion& region : *c.regions) {
                device_->SetScissor(&region);
                Blit(*c.source, *c.destination, c.material.get());
              }
              device_->SetScissor(nullptr);
            }
          }
        },
        command);
  }
}

void Graphics::Render() {
  device_->BeginFrame(engine_.input().screenSize());
  for (Camera* camera : Camera::allCameras(engine_)) {
    device_->RenderCamera(engine_, *camera, globals_);
    // A buffer may detach itself while running: walk a copy.
    auto buffers = camera->GetCommandBuffers(CameraEvent::AfterEverything);
    for (const auto& buffer : buffers) {
      ExecuteCommandBuffer(*buffer);
      // A buffer may leave another target selected, so the camera's own is restored before the
      // next buffer or the UI.
      device_->SetRenderTarget(camera->targetTexture.get());
    }
  }
  device_->RenderUi(engine_);
  if (frameGraph_.isVisible) device_->RenderFrameGraph(frameGraph_);
  device_->EndFrame();
  ++framesRendered_;
}

}  // namespace engine
