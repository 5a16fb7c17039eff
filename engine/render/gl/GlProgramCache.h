// Internal to the GL device, not API: builds shader programs from "shaders/<name>.vert"
// and ".frag" (GLSL ES 3.00), one variant per keyword set (each keyword becomes a #define
// after the #version line), and lists each program's uniforms with the value they take
// when neither the material nor the global values have them ("// default: ..." after the
// declaration in the source). A variant that fails is logged once and remembered.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <GLES3/gl3.h>
#include <glm/glm.hpp>

#include "engine/core/Fwd.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderProperty.h"
#include "engine/render/gl/GlObjects.h"

namespace engine::gl {

// Values the device computes for every draw, by uniform name.
enum class StandardUniform {
  None,
  Model,         // u_model: object to world (identity for skinned draws)
  View,          // u_view: world to camera (z flipped, see Camera)
  Projection,    // u_projection
  NormalMatrix,  // u_normalMatrix: inverse transpose of u_model's 3x3
  CameraPos,     // u_cameraPos: world position of the drawing camera
  Time,          // u_time: scaled seconds since start
  Bones,         // u_bones[]: skinning matrices, mesh to world
  TargetSize,    // u_targetSize: pixel size of the bound target (vec2)
};

// The texture a sampler shows when nothing is bound to it.
enum class DefaultTexture { White, Black, Bump };

struct GlUniform {
  std::string name;  // without a trailing "[0]"
  PropertyId id;
  GLenum type = 0;
  GLint location = -1;
  GLint size = 1;  // array length
  int unit = -1;   // texture unit of a sampler
  StandardUniform standard = StandardUniform::None;
  glm::vec4 fallback{0.0f};  // default for numbers (and the identity for matrices)
  DefaultTexture fallbackTexture = DefaultTexture::White;
};

struct GlProgram {
  GLuint program = 0;  // 0: the variant failed and its draws are skipped
  std::vector<GlUniform> uniforms;
};

class GlProgramCache {
 public:
  GlProgramCache(Resources& resources, DeviceToken token);
  ~GlProgramCache();

  // The variant of `shader` for `keywords` plus `extraKeyword` (may be null), built on
  // first use; a failed variant has program 0.
  const GlProgram& Get(Shader& shader, const std::set<std::string>& keywords, const char* extraKeyword);

 private:
  GlProgram Build(const std::string& name, const std::vector<std::string>& keywords);

  Resources& resources_;
  DeviceToken token_;
};

}  // namespace engine::gl
