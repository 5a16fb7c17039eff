// Shared content that is not a scene object: meshes, materials, shaders, textures, clips.
// An asset is loaded once by name through Resources and shared by everything that refers
// to it; the loader for each asset type is registered by the module that owns the type.
#pragma once

#include <string>

namespace engine {

class Asset {
 public:
  Asset() = default;
  explicit Asset(std::string name) : name_(std::move(name)) {}
  Asset(const Asset&) = default;
  Asset& operator=(const Asset&) = default;
  virtual ~Asset() = default;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

 private:
  std::string name_;
};

}  // namespace engine
