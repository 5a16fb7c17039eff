// A 2D texture: size and, on the CPU, RGBA8 pixels. The GL device mirrors it on the GPU
// through a handle; the null device keeps only this. Depends on nothing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Texture {
 public:
  Texture(int width, int height, std::string name = {})
      : width_(width),
        height_(height),
        name_(std::move(name)),
        pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0) {}

  int width() const { return width_; }
  int height() const { return height_; }
  const std::string& name() const { return name_; }
  // Row-major RGBA8, bottom row first.
  std::vector<std::uint8_t>& pixels() { return pixels_; }
  const std::vector<std::uint8_t>& pixels() const { return pixels_; }
  // Bumped by whoever changes the pixels, so a device knows to upload again.
  std::uint64_t version() const { return version_; }
  void MarkChanged() { ++version_; }

 private:
  int width_;
  int height_;
  std::string name_;
  std::vector<std::uint8_t> pixels_;
  std::uint64_t version_ = 0;
};

}  // namespace engine
