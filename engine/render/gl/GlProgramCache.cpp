/*
 * Turns a shader and a keyword set into a linked GL program and a table of its uniforms. Get looks
 * for the variant in the shader's device slot and calls Build on a miss. Build expands includes,
 * adds the defines, compiles both stages, links, and pairs the uniforms GL reports with the
 * defaults written beside their declarations, which are parsed from the source text. A failed
 * build is stored like a good one, with program 0, so later calls find it instead of trying again.
 */
#include "engine/render/gl/GlProgramCache.h"

#include <algorithm>
#include <exception>
// gcc 12 optimising with sanitizers reads std::regex's own automaton states as maybe
// uninitialised (a false positive inside libstdc++), so that check is off for this header.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <regex>
#pragma GCC diagnostic pop
#else
#include <regex>
#endif
#include <sstream>

#include "engine/core/AuthoredData.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace engine::gl {
namespace {

// The variants of one shader, kept in its device slot.
class GlShaderVariants : public GlObject {
 public:
  using GlObject::GlObject;
  ~GlShaderVariants() override {
    // Without the context its programs are gone too, and the stored names must not be passed to
    // GL.
    if (!ContextAlive()) return;
    for (auto& [key, variant] : variants)
      if (variant.program != 0) glDeleteProgram(variant.program);
  }
  // Keyed by the sorted keywords, each followed by a semicolon. Get hands out references into this
  // map; they survive later additions because map nodes do not move.
  std::map<std::string, GlProgram> variants;
};

struct StandardName {
  const char* name;
  StandardUniform standard;
};
const StandardName STANDARD_NAMES[] = {
    {"u_model", StandardUniform::Model},           {"u_view", StandardUniform::View},
    {"u_projection", StandardUniform::Projection}, {"u_normalMatrix", StandardUniform::NormalMatrix},
    {"u_cameraPos", StandardUniform::CameraPos},   {"u_time", StandardUniform::Time},
    {"u_bones", StandardUniform::Bones},           {"u_targetSize", StandardUniform::TargetSize},
};

struct Annotation {
  glm::vec4 value{0.0f};
  DefaultTexture texture = DefaultTexture::White;
};

// "uniform vec4 _Color; // default: 1 1 1 1" and "uniform sampler2D _BumpMap; // default: bump".
std::map<std::string, Annotation> ReadDefaults(const std::string& source) {
  // Group 1 is the uniform's name, group 2 the text after "default". The pattern has to match a
  // whole line, so the declaration and its comment must share one. Nothing is preprocessed here: a
  // line in a disabled #if branch counts as well.
  static const std::regex line(
      R"(^\s*uniform\s+(?:(?:lowp|mediump|highp)\s+)?\w+\s+(\w+)\s*(?:\[[^\]]*\])?\s*;\s*//\s*default:?\s*(.*)$)");
  std::map<std::string, Annotation> result;
  std::istringstream in(source);
  std::string text;
  while (std::getline(in, text)) {
    std::smatch m;
    if (!std::regex_match(text, m, line)) continue;
    Annotation a;
    std::string value = m[2].str();
    if (value.rfind("black", 0) == 0) {
      a.texture = DefaultTexture::Black;
    } else if (value.rfind("bump", 0) == 0) {
      a.texture = DefaultTexture::Bump;
    } else if (value.rfind("white", 0) != 0) {
      // None of the texture names fits, so read up to four numbers. Components that are not given
      // stay 0: "1 0.5" becomes (1, 0.5, 0, 0).
      std::istringstream numbers(value);
      for (int i = 0; i < 4 && (numbers >> a.value[i]); ++i) {
      }
    }
    result[m[1].str()] = a;
  }
  return result;
}

std::string OneLine(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\0' || text.back() == ' ')) text.pop_back();
  for (char& c : text)
    if (c == '\n' || c == '\r') c = ' ';
  return text;
}

// The source with the keyword defines after its #version line (added when missing).
std::string Compose(const std::string& source, const std::vector<std::string>& keywords) {
  std::string body = source;
  std::size_t versionAt = body.find("#version");
  // The source's own #version is dropped only when nothing but blanks precedes it; the one added
  // below must be the first line in GLSL ES 3.00.
  if (versionAt != std::string::npos && body.find_first_not_of(" \t\r\n") == versionAt) {
    std::size_t end = body.find('\n', versionAt);
    body = end == std::string::npos ? std::string() : body.substr(end + 1);
  }
  std::string out = "#version 300 es\n";
  for (const std::string& k : keywords) out += "#define " + k + " 1\n";
  out += "#line 2\n";
  return out + body;
}

GLuint Compile(GLenum stage, const std::string& source, std::string& error) {
  GLuint shader = glCreateShader(stage);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok == GL_TRUE) return shader;
  GLint length = 0;
  glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
  std::string log(static_cast<std::size_t>(std::max(length, 1)), '\0');
  glGetShaderInfoLog(shader, length, nullptr, log.data());
  error = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + " stage: " + OneLine(log);
  glDeleteShader(shader);
  return 0;
}

// Replaces lines `#include "file"` by "shaders/<file>" (nested a few levels deep).
std::string ExpandIncludes(Resources& resources, const std::string& source, int depth) {
  static const std::regex include(R"re(^\s*#include\s+"([^"]+)"\s*$)re");
  std::istringstream in(source);
  std::string out, text;
  while (std::getline(in, text)) {
    std::smatch m;
    if (std::regex_match(text, m, include)) {
      // The source itself is depth 0, so five nested levels are accepted and a sixth throws. This
      // is also what stops a file that includes itself.
      if (depth > 4) throw ContentError("shaders/" + m[1].str() + ": includes nest too deep");
      out += ExpandIncludes(resources, resources.ReadText("shaders/" + m[1].str()), depth + 1) + "\n";
    } else {
      out += text + "\n";
    }
  }
  return out;
}

std::string KeywordList(const std::vector<std::string>& keywords) {
  std::string out = "[";
  for (std::size_t i = 0; i < keywords.size(); ++i) out += (i ? " " : "") + keywords[i];
  return out + "]";
}

}  // namespace

GlProgramCache::GlProgramCache(Resources& resources, DeviceToken token)
    : resources_(resources), token_(std::move(token)) {}

GlProgramCache::~GlProgramCache() = default;

const GlProgram& GlProgramCache::Get(Shader& shader, const std::set<std::string>& keywords,
                                     const char* extraKeyword) {
  // The cast gives null for an empty slot or one holding something else, and IsOwnedBy refuses
  // variants made by another device. Either way a new set replaces the slot's content.
  auto* variants = dynamic_cast<GlShaderVariants*>(shader.device.get());
  if (variants == nullptr || !variants->IsOwnedBy(token_)) {
    shader.device.reset(std::make_unique<GlShaderVariants>(token_));
    variants = static_cast<GlShaderVariants*>(shader.device.get());
  }
  std::vector<std::string> list(keywords.begin(), keywords.end());
  // Sorting again after the addition gives one key per combination: {A, C} with extra B and {A, B,
  // C} without an extra both become "A;B;C;".
  if (extraKeyword != nullptr && keywords.count(extraKeyword) == 0) {
    list.emplace_back(extraKeyword);
    std::sort(list.begin(), list.end());
  }
  std::string key;
  for (const std::string& k : list) key += k + ";";
  auto it = variants->variants.find(key);
  if (it != variants->variants.end()) return it->second;
  return variants->variants.emplace(key, Build(shader.name(), list)).first->second;
}

GlProgram GlProgramCache::Build(const std::string& name, const std::vector<std::string>& keywords) {
  GlProgram result;
  auto fail = [&](const std::string& why) {
    Log::Error("shader '" + name + "' " + KeywordList(keywords) + ": " + why + "; its draws are skipped");
    return result;
  };
  std::string sources[2];
  const char* stages[2] = {".vert", ".frag"};
  for (int i = 0; i < 2; ++i) {
    // An exception while reading or expanding a source becomes a failed variant instead of leaving
    // Get.
    try {
      sources[i] = ExpandIncludes(resources_, resources_.ReadText("shaders/" + name + stages[i]), 0);
    } catch (const std::exception& e) {
      return fail(e.what());
    }
  }
  std::string error;
  GLuint vertex = Compile(GL_VERTEX_SHADER, Compose(sources[0], keywords), error);
  if (vertex == 0) return fail(error);
  GLuint fragment = Compile(GL_FRAGMENT_SHADER, Compose(sources[1], keywords), error);
  if (fragment == 0) {
    glDeleteShader(vertex);
    return fail(error);
  }
  GLuint program = glCreateProgram();
  glAttachShader(program, vertex);
  glAttachShader(program, fragment);
  const char* attributes[ATTR_COUNT] = {"a_position", "a_normal",      "a_tangent",    "a_uv",
                                        "a_color",    "a_boneIndices", "a_boneWeights"};
  // Locations take effect only at link time, so they are bound before it. The array above must
  // keep the order of AttributeLocation.
  for (GLuint i = 0; i < ATTR_COUNT; ++i) glBindAttribLocation(program, i, attributes[i]);
  glLinkProgram(program);
  // Both shaders are still attached, so this only marks them; GL frees them along with the
  // program.
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint ok = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::string log(static_cast<std::size_t>(std::max(length, 1)), '\0');
    glGetProgramInfoLog(program, length, nullptr, log.data());
    glDeleteProgram(program);
    return fail("link: " + OneLine(log));
  }

  std::map<std::string, Annotation> defaults = ReadDefaults(sources[0]);
  // When both stages give a default for the same name, the fragment stage's wins.
  for (auto& [k, v] : ReadDefaults(sources[1])) defaults[k] = v;
  GLint count = 0;
  glGetProgramiv(program, GL_ACTIVE_UNIFORMS, &count);
  int nextUnit = 0;
  // glUniform1i below writes to the current program. It stays current afterwards, so callers
  // select their program after Get, as GlUiRenderer::Flush does.
  glUseProgram(program);
  for (GLint i = 0; i < count; ++i) {
    char buffer[256];
    GLsizei length = 0;
    GlUniform u;
    glGetActiveUniform(program, static_cast<GLuint>(i), sizeof buffer, &length, &u.size, &u.type, buffer);
    u.name.assign(buffer, static_cast<std::size_t>(length));
    if (u.name.size() > 3 && u.name.compare(u.name.size() - 3, 3, "[0]") == 0)
      u.name.resize(u.name.size() - 3);
    if (u.name.find('.') != std::string::npos) continue;  // uniform blocks and structs are not used
    u.location = glGetUniformLocation(program, u.name.c_str());
    if (u.location < 0) continue;
    u.id = PropertyId(u.name);
    for (const StandardName& s : STANDARD_NAMES)
      if (u.name == s.name) u.standard = s.standard;
    auto d = defaults.find(u.name);
    if (d != defaults.end()) {
      u.fallback = d->second.value;
      u.fallbackTexture = d->second.texture;
    }
    if (u.type == GL_SAMPLER_2D) {
      // Units count up from 0 in the order GL lists the uniforms, so one sampler may have
      // different units in two variants; rely on u.unit, not on a fixed number.
      u.unit = nextUnit++;
      glUniform1i(u.location, u.unit);
    }
    result.uniforms.push_back(u);
  }
  result.program = program;
  return result;
}

}  // namespace engine::gl
