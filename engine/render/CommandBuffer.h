// A recorded list of rendering commands that a camera runs after its own drawing (or that
// is executed at once). Recording does nothing on the device.
#pragma once

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Texture.h"

namespace engine {

struct SetRenderTargetCommand {
  std::shared_ptr<RenderTexture> target;  // null: the camera's own target
};
struct ClearRenderTargetCommand {
  glm::vec4 color{0.0f};
};
struct DrawMeshCommand {
  std::shared_ptr<Mesh> mesh;
  glm::mat4 matrix{1.0f};
  std::shared_ptr<Material> material;
  int subMeshIndex = 0;
  int shaderPass = -1;  // -1: all passes
  // When set, read as the command runs: only these pixels of the target are touched.
  std::shared_ptr<const PixelRegion> region;
};
// Copies `source` into `destination`, through `material` when given (its "_MainTex" is
// bound to the source for the copy), else a plain copy scaled to fit.
struct BlitCommand {
  std::shared_ptr<TextureBase> source;
  std::shared_ptr<RenderTexture> destination;
  std::shared_ptr<Material> material;
  // When set, read as the command runs: the copy is made once limited to each of these
  // regions of the destination (none: nothing is written).
  std::shared_ptr<const std::vector<PixelRegion>> regions;
};

using RenderCommand =
    std::variant<SetRenderTargetCommand, ClearRenderTargetCommand, DrawMeshCommand, BlitCommand>;

class CommandBuffer {
 public:
  explicit CommandBuffer(std::string name = {}) : name_(std::move(name)) {}
  const std::string& name() const { return name_; }

  void SetRenderTarget(std::shared_ptr<RenderTexture> target) {
    Record(SetRenderTargetCommand{std::move(target)});
  }
  void ClearRenderTarget(glm::vec4 color) { Record(ClearRenderTargetCommand{color}); }
  void DrawMesh(std::shared_ptr<Mesh> mesh, const glm::mat4& matrix, std::shared_ptr<Material> material,
                int subMeshIndex = 0, int shaderPass = -1,
                std::shared_ptr<const PixelRegion> region = nullptr) {
    Record(DrawMeshCommand{std::move(mesh), matrix, std::move(material), subMeshIndex, shaderPass,
                           std::move(region)});
  }
  void Blit(std::shared_ptr<TextureBase> source, std::shared_ptr<RenderTexture> destination,
            std::shared_ptr<Material> material = nullptr,
            std::shared_ptr<const std::vector<PixelRegion>> regions = nullptr) {
    Record(BlitCommand{std::move(source), std::move(destination), std::move(material), std::move(regions)});
  }
  void Clear() { commands_.clear(); }
  const std::vector<RenderCommand>& commands() const { return commands_; }

 private:
  // Builds the command in its slot: moving a whole variant in makes gcc's optimiser see the
  // alternatives it does not hold as read uninitialised.
  template <class Command>
  void Record(Command&& command) {
    commands_.emplace_back(std::in_place_type<Command>, std::move(command));
  }

  std::string name_;
  std::vector<RenderCommand> commands_;
};

}  // namespace engine
