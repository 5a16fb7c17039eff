// The device that draws nothing: render textures record their clears, and a log counts
// what would have been drawn so tests can see that passes ran.
#pragma once

#include "engine/render/RenderDevice.h"

namespace engine {

class NullDevice : public RenderDevice {
 public:
  struct Counters {
    int frames = 0;
    int cameras = 0;
    int meshDraws = 0;
    int blits = 0;
    int clears = 0;
  };

  std::string name() const override { return "null"; }
  void BeginFrame(glm::ivec2) override { ++counters_.frames; }
  void RenderCamera(Engine&, Camera&, const ShaderGlobals&) override { ++counters_.cameras; }
  void RenderUi(Engine&) override {}
  void EndFrame() override {}
  void SetRenderTarget(RenderTexture* target) override { target_ = target; }
  void ClearColor(glm::vec4 color) override {
    ++counters_.clears;
    if (target_ != nullptr) target_->RecordClear(color);
  }
  void DrawMesh(const Mesh&, int, const glm::mat4&, Material&, int, const ShaderGlobals&) override {
    ++counters_.meshDraws;
  }
  void Blit(TextureBase&, RenderTexture&, Material*, const ShaderGlobals&) override { ++counters_.blits; }
  void Release(RenderTexture&) override {}
  bool ReadPixels(RenderTexture*, std::vector<std::uint8_t>&, glm::ivec2&) override { return false; }

  const Counters& counters() const { return counters_; }

 private:
  RenderTexture* target_ = nullptr;
  Counters counters_;
};

}  // namespace engine
