// Textures: a sampled image with a size and filtering. `Texture` holds RGBA8 pixels on the
// CPU (generated, or fetched from a file on first use) that a device uploads;
// `RenderTexture` is drawn into on the device. Both keep a device slot for their GPU storage.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Asset.h"
#include "engine/render/DeviceObject.h"

namespace engine {

enum class FilterMode { Point, Bilinear };
enum class WrapMode { Clamp, Repeat };

class TextureBase : public Asset {
 public:
  TextureBase(int width, int height, std::string name)
      : Asset(std::move(name)), width_(width), height_(height) {}

  int width() const { return width_; }
  int height() const { return height_; }
  FilterMode filterMode = FilterMode::Bilinear;
  WrapMode wrapMode = WrapMode::Clamp;
  DeviceSlot device;

 protected:
  int width_;
  int height_;
};

class Texture : public TextureBase {
 public:
  Texture(int width, int height, std::string name = {})
      : TextureBase(width, height, std::move(name)),
        pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0) {}
  // Fills the empty pixels it is given on their first use (width x height x 4 bytes).
  using PixelSource = std::function<void(std::vector<std::uint8_t>& pixels)>;
  // A texture whose pixels are fetched by `source` the first time anyone asks for them, so
  // that a picture nobody draws or reads is never decoded. Starts as changed once.
  Texture(int width, int height, std::string name, PixelSource source)
      : TextureBase(width, height, std::move(name)), source_(std::move(source)), version_(1) {}

  // Row-major RGBA8, bottom row first.
  std::vector<std::uint8_t>& pixels() {
    if (source_) Fetch();
    return pixels_;
  }
  const std::vector<std::uint8_t>& pixels() const {
    if (source_) Fetch();
    return pixels_;
  }
  // False while the pixels still wait for their first use.
  bool hasPixels() const { return !source_; }
  // Bumped by whoever changes the pixels, so a device knows to upload again.
  std::uint64_t version() const { return version_; }
  void MarkChanged() { ++version_; }

 private:
  void Fetch() const {
    PixelSource source = std::move(source_);
    source_ = nullptr;
    source(pixels_);
    // A source that could not fill them leaves a clear picture of the right size.
    const std::size_t size = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4;
    if (pixels_.size() != size) pixels_.assign(size, 0);
  }

  // Mutable: fetching on first use does not change what the texture is.
  mutable std::vector<std::uint8_t> pixels_;
  mutable PixelSource source_;
  std::uint64_t version_ = 0;
};

// A colour target (RGBA8, no depth unless asked, no mipmaps). The CPU side remembers the
// last colour it was cleared to and how often, which is all the null device can tell.
class RenderTexture : public TextureBase {
 public:
  RenderTexture(int width, int height, int depthBits = 0, std::string name = {})
      : TextureBase(width, height, std::move(name)), depthBits_(depthBits) {}

  int depthBits() const { return depthBits_; }
  int anisoLevel = 0;
  bool useMipMap = false;

  // Storage exists from creation until Release; a released texture is created again on use.
  bool IsCreated() const { return created_; }
  void Create() { created_ = true; }
  void Release() {
    created_ = false;
    device.reset();
  }
  void DiscardContents() {}

  // Record of clears, kept on every device.
  void RecordClear(glm::vec4 color) {
    lastClearColor_ = color;
    ++clearCount_;
  }
  glm::vec4 lastClearColor() const { return lastClearColor_; }
  int clearCount() const { return clearCount_; }

 private:
  int depthBits_;
  bool created_ = true;
  glm::vec4 lastClearColor_{0.0f};
  int clearCount_ = 0;
};

}  // namespace engine
