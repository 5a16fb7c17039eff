// A shader with named property values (floats, colours, vectors, matrices, textures) and
// keywords. Renderers share a material until one asks for its own copy. Unset properties
// read as zero (or null) so a missing value never fails at draw time.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Asset.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderProperty.h"
#include "engine/render/Texture.h"

namespace engine {

class Material : public Asset {
 public:
  explicit Material(std::shared_ptr<Shader> shader, std::string name = {})
      : Asset(std::move(name)), shader_(std::move(shader)) {}
  Material(const Material&) = default;

  const std::shared_ptr<Shader>& shader() const { return shader_; }
  void SetShader(std::shared_ptr<Shader> shader) { shader_ = std::move(shader); }

  void SetFloat(PropertyId id, float value) { floats_[id] = value; }
  void SetColor(PropertyId id, glm::vec4 value) { vectors_[id] = value; }
  void SetVector(PropertyId id, glm::vec4 value) { vectors_[id] = value; }
  void SetMatrix(PropertyId id, const glm::mat4& value) { matrices_[id] = value; }
  void SetTexture(PropertyId id, std::shared_ptr<TextureBase> texture) { textures_[id] = std::move(texture); }

  float GetFloat(PropertyId id) const { return Find(floats_, id, 0.0f); }
  glm::vec4 GetColor(PropertyId id) const { return Find(vectors_, id, glm::vec4(0.0f)); }
  glm::vec4 GetVector(PropertyId id) const { return GetColor(id); }
  glm::mat4 GetMatrix(PropertyId id) const { return Find(matrices_, id, glm::mat4(1.0f)); }
  std::shared_ptr<TextureBase> GetTexture(PropertyId id) const {
    return Find(textures_, id, std::shared_ptr<TextureBase>());
  }
  bool HasProperty(PropertyId id) const {
    return floats_.count(id) || vectors_.count(id) || matrices_.count(id) || textures_.count(id);
  }

  void EnableKeyword(const std::string& keyword) { keywords_.insert(keyword); }
  void DisableKeyword(const std::string& keyword) { keywords_.erase(keyword); }
  bool IsKeywordEnabled(const std::string& keyword) const { return keywords_.count(keyword) != 0; }
  const std::set<std::string>& keywords() const { return keywords_; }

  // Lower queues draw first; transparent materials use 3000 and draw back to front.
  int renderQueue = 2000;
  bool transparent() const { return renderQueue >= 3000; }
  // Whether a camera may skip the faces turned away from it: for closed meshes, whose
  // back faces are always hidden behind their front ones. Off: both sides are drawn.
  bool cullBackFaces = false;

  const std::map<PropertyId, float>& floats() const { return floats_; }
  const std::map<PropertyId, glm::vec4>& vectors() const { return vectors_; }
  const std::map<PropertyId, glm::mat4>& matrices() const { return matrices_; }
  const std::map<PropertyId, std::shared_ptr<TextureBase>>& textures() const { return textures_; }

 private:
  template <class M, class V>
  static V Find(const M& map, PropertyId id, V fallback) {
    auto it = map.find(id);
    return it == map.end() ? fallback : it->second;
  }

  std::shared_ptr<Shader> shader_;
  std::map<PropertyId, float> floats_;
  std::map<PropertyId, glm::vec4> vectors_;
  std::map<PropertyId, glm::mat4> matrices_;
  std::map<PropertyId, std::shared_ptr<TextureBase>> textures_;
  std::set<std::string> keywords_;
};

// Values visible to every shader, set by name ("_BrushColor"); a material's own value of
// the same name wins.
class ShaderGlobals {
 public:
  void SetFloat(PropertyId id, float value) { floats_[id] = value; }
  void SetColor(PropertyId id, glm::vec4 value) { vectors_[id] = value; }
  void SetVector(PropertyId id, glm::vec4 value) { vectors_[id] = value; }
  float GetFloat(PropertyId id) const {
    auto it = floats_.find(id);
    return it == floats_.end() ? 0.0f : it->second;
  }
  glm::vec4 GetColor(PropertyId id) const {
    auto it = vectors_.find(id);
    return it == vectors_.end() ? glm::vec4(0.0f) : it->second;
  }
  const std::map<PropertyId, float>& floats() const { return floats_; }
  const std::map<PropertyId, glm::vec4>& vectors() const { return vectors_; }

 private:
  std::map<PropertyId, float> floats_;
  std::map<PropertyId, glm::vec4> vectors_;
};

}  // namespace engine
