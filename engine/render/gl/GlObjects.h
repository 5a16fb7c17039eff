// Internal to the GL device, not API: the GL names the device keeps in a CPU object's
// device slot (mesh buffers, textures, render targets). Each remembers which device made
// it, and frees its names only while that device (and so its context) is alive.
#pragma once

#include <cstdint>
#include <memory>

#include <GLES3/gl3.h>

#include "engine/render/DeviceObject.h"
#include "engine/render/Texture.h"

namespace engine::gl {

// The bytes of GPU storage a device's objects hold now: texture and render-buffer storage
// (sampled textures, render targets and their depth) and vertex and index buffers.
struct GlMemory {
  std::int64_t textureBytes = 0;
  std::int64_t bufferBytes = 0;
};

// Shared by a device and everything it made; expires when the device goes. It holds the
// device's memory counters, which every object keeps up to date with its own storage.
using DeviceToken = std::shared_ptr<GlMemory>;

class GlObject : public DeviceObject {
 public:
  explicit GlObject(const DeviceToken& owner) : owner_(owner) {}
  ~GlObject() override {
    SetTextureBytes(0);
    SetBufferBytes(0);
  }
  GlObject(const GlObject&) = delete;
  GlObject& operator=(const GlObject&) = delete;
  bool IsOwnedBy(const DeviceToken& token) const { return !owner_.expired() && owner_.lock() == token; }

  // What this object's storage takes now, in bytes; the device's counters follow.
  void SetTextureBytes(std::int64_t bytes) { Account(&GlMemory::textureBytes, textureBytes_, bytes); }
  void SetBufferBytes(std::int64_t bytes) { Account(&GlMemory::bufferBytes, bufferBytes_, bytes); }

 protected:
  bool ContextAlive() const { return !owner_.expired(); }

 private:
  void Account(std::int64_t GlMemory::*counter, std::int64_t& mine, std::int64_t bytes) {
    if (auto memory = owner_.lock()) (*memory).*counter += bytes - mine;
    mine = bytes;
  }
  std::weak_ptr<GlMemory> owner_;
  std::int64_t textureBytes_ = 0;
  std::int64_t bufferBytes_ = 0;
};

// Vertex attributes at fixed locations, so one vertex array serves every program.
enum AttributeLocation : GLuint {
  ATTR_POSITION = 0,
  ATTR_NORMAL = 1,
  ATTR_TANGENT = 2,
  ATTR_UV = 3,
  ATTR_COLOR = 4,
  ATTR_BONE_INDICES = 5,
  ATTR_BONE_WEIGHTS = 6,
  ATTR_COUNT = 7
};

class GlMesh : public GlObject {
 public:
  using GlObject::GlObject;
  ~GlMesh() override {
    if (!ContextAlive()) return;
    glDeleteVertexArrays(1, &vao);
    glDeleteBuffers(1, &vbo);
    glDeleteBuffers(1, &ibo);
  }
  GLuint vao = 0, vbo = 0, ibo = 0;
  std::uint64_t version = ~std::uint64_t{0};
  bool hasAttribute[ATTR_COUNT] = {};
};

class GlTexture : public GlObject {
 public:
  using GlObject::GlObject;
  ~GlTexture() override {
    if (!ContextAlive()) return;
    glDeleteTextures(1, &texture);
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteRenderbuffers(1, &depth);
  }
  GLuint texture = 0;
  GLuint framebuffer = 0;  // render textures only
  GLuint depth = 0;        // render textures with depth bits only
  int width = 0, height = 0;
  std::uint64_t version = ~std::uint64_t{0};  // uploaded pixel version (plain textures)
  FilterMode filter = FilterMode::Bilinear;
  WrapMode wrap = WrapMode::Clamp;
  bool sampled = false;  // sampler state applied at least once
  // Lets the device notice that its bound target went away.
  std::shared_ptr<const int> alive = std::make_shared<const int>(0);
};

}  // namespace engine::gl
