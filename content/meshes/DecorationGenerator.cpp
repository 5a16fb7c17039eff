/*
 * Turns decoration parameters into a mesh. GenerateDecoration checks the ranges, finds the kind's
 * row in a table and calls that row's build function, which adds its shapes to a fresh MeshBuilder
 * that then produces the mesh. DecorationKindByName searches the same table, so names and builders
 * follow one list. The build functions check nothing themselves and rely on the ranges having been
 * tested first.
 */
#include "content/meshes/DecorationGenerator.h"

#include <cmath>
#include <stdexcept>
#include <vector>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "content/meshes/MeshBuilder.h"

namespace content {

namespace {

// A band of ribbon round the crown with a flat bow on the left side.
void Ribbon(MeshBuilder& b, const DecorationParams& p) {
  // The band starts 0.004 outside the given radius so that it doesn't coincide with the crown.
  // With the defaults it spans radii 0.724 to 0.736 and heights 0.045 to 0.215.
  const float t = 0.012f, r = p.radius + 0.004f, y0 = p.bottom, y1 = p.bottom + p.height;
  // Cross-section drawn from the top inner edge outwards and down, round and back up.
  std::vector<glm::vec2> section = {{r, y1},     {r + t, y1}, {r + t, y1 - 0.01f}, {r + t, y0 + 0.01f},
                                    {r + t, y0}, {r, y0},     {r, y1 - 0.001f}};
  glm::mat4 stretch = glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, p.ovality));
  b.Revolve(section, p.segments, UvRect{{0.0f, 0.0f}, {1.0f, 0.6f}}, stretch);
  b.NewSmoothingGroup();
  float midY = (y0 + y1) * 0.5f;
  // The knot sits at z = 0, where the stretch along z moves nothing, so it meets the band's outer
  // side at any ovality.
  glm::vec3 knot(-(r + t), midY, 0.0f);
  float s = p.height;
  // Two loops and two tails, lying flat against the band, and a knot.
  for (float side : {-1.0f, 1.0f}) {
    glm::mat4 loop = glm::translate(glm::mat4(1.0f), knot + glm::vec3(-0.03f, 0.02f * s, side * 0.75f * s)) *
                     glm::rotate(glm::mat4(1.0f), side * 0.35f, glm::vec3(1, 0, 0));
    b.Ellipsoid({0, 0, 0}, glm::vec3(0.035f, 0.55f * s, 0.8f * s), 16, 10,
                UvRect{{0.0f, 0.62f}, {1.0f, 0.8f}}, loop);
    glm::mat4 tail = glm::translate(glm::mat4(1.0f), knot + glm::vec3(-0.02f, -0.9f * s, side * 0.35f * s)) *
                     glm::rotate(glm::mat4(1.0f), side * 0.25f, glm::vec3(1, 0, 0));
    b.Ellipsoid({0, 0, 0}, glm::vec3(0.025f, 0.9f * s, 0.25f * s), 12, 10,
                UvRect{{0.0f, 0.62f}, {1.0f, 0.8f}}, tail);
  }
  b.Ellipsoid(knot + glm::vec3(-0.035f, 0.0f, 0.0f), glm::vec3(0.05f, 0.45f * s, 0.35f * s), 14, 10,
              UvRect{{0.0f, 0.82f}, {1.0f, 1.0f}});
}

// A curved quill with a vane that narrows to a rounded tip, as a thin closed shell.
void Feather(MeshBuilder& b, const DecorationParams& p) {
  const float len = p.size;
  const int steps = 24;
  auto spine = [&](float t) {  // the quill's centre line, bending back over the hat
    return glm::vec3(0.0f, len * t, -0.25f * len * t * t);
  };
  // The first 12% of the quill is bare. Beyond it the sine is zero at both ends, so the vane
  // closes at the tip. The 0.7 power moves the widest part towards the base: the sine peaks at u
  // of about 0.37, or t of about 0.45.
  auto width = [&](float t) {  // half width of the vane
    if (t < 0.12f) return 0.0f;
    float u = (t - 0.12f) / 0.88f;
    return 0.14f * len * std::sin(glm::pi<float>() * std::pow(u, 0.7f)) * (1.0f - 0.2f * u);
  };
  const float thick = 0.006f * len;
  for (int face = 0; face < 2; ++face) {
    float z = face == 0 ? thick : -thick;
    std::uint32_t first = static_cast<std::uint32_t>(b.vertexCount());
    for (int i = 0; i <= steps; ++i) {
      float t = static_cast<float>(i) / steps;
      glm::vec3 c = spine(t) + glm::vec3(0.0f, 0.0f, z);
      float w = width(t);
      // A slight droop of the barbs away from the quill.
      b.AddVertex(c + glm::vec3(-w, -0.3f * w, -0.2f * w), {0.0f, t});
      b.AddVertex(c, {0.5f, t});
      b.AddVertex(c + glm::vec3(w, -0.3f * w, -0.2f * w), {1.0f, t});
    }
    for (int i = 0; i < steps; ++i)
      for (int k = 0; k < 2; ++k) {
        // Each row holds three vertices, left, centre and right, so the next row is 3 further on.
        // For i = 2 and k = 1 the quad uses offsets 7, 8, 11 and 10 from first. The back face
        // takes its corners in the opposite order so that it faces -Z.
        std::uint32_t a = first + static_cast<std::uint32_t>(i * 3 + k);
        if (face == 0)
          b.AddQuad(a, a + 1, a + 4, a + 3);
        else
          b.AddQuad(a, a + 3, a + 4, a + 1);
      }
    b.NewSmoothingGroup();
  }
  for (int i = 0; i < 6; ++i) {
    float t0 = static_cast<float>(i) / 6.0f, t1 = static_cast<float>(i + 1) / 6.0f;
    // Both radii come from the same taper, so a piece ends as wide as the next begins.
    b.Limb(spine(t0), spine(t1), 0.012f * len * (1.0f - 0.5f * t0), 0.012f * len * (1.0f - 0.5f * t1), 8,
           UvRect{{0.45f, 0.0f}, {0.55f, 1.0f}});
  }
}

// Six round petals around a domed heart, facing +Z.
void Flower(MeshBuilder& b, const DecorationParams& p) {
  const float r = p.size * 0.5f;
  for (int i = 0; i < 6; ++i) {
    float a = glm::two_pi<float>() * static_cast<float>(i) / 6.0f;
    // Read from right to left: the petal tips its outer end back, moves out along +Y, then turns
    // to its place. Centres lie 0.55r apart and petals are 0.6r wide, so neighbours overlap.
    glm::mat4 petal = glm::rotate(glm::mat4(1.0f), a, glm::vec3(0, 0, 1)) *
                      glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, r * 0.55f, 0.04f * r)) *
                      glm::rotate(glm::mat4(1.0f), -0.25f, glm::vec3(1, 0, 0));
    b.Ellipsoid({0, 0, 0}, glm::vec3(0.3f * r, 0.5f * r, 0.06f * r), 16, 10,
                UvRect{{0.0f, 0.0f}, {1.0f, 0.7f}}, petal);
  }
  b.Ellipsoid({0.0f, 0.0f, 0.12f * r}, glm::vec3(0.28f * r, 0.28f * r, 0.14f * r), 18, 10,
              UvRect{{0.0f, 0.75f}, {1.0f, 1.0f}});
}

// A rectangular frame with a centre bar and a prong, facing +Z.
void Buckle(MeshBuilder& b, const DecorationParams& p) {
  const float w = p.size * 0.5f, h = p.size * 0.38f, bar = p.size * 0.08f, d = p.size * 0.05f;
  UvRect uv;
  b.Box({0.0f, h - bar * 0.5f, 0.0f}, {2.0f * w, bar, d}, uv);
  b.Box({0.0f, -h + bar * 0.5f, 0.0f}, {2.0f * w, bar, d}, uv);
  // The sides fit between the top and bottom bars without overlapping them: for size 1 the frame
  // is 0.76 high and the sides are 0.6.
  b.Box({-w + bar * 0.5f, 0.0f, 0.0f}, {bar, 2.0f * h - 2.0f * bar, d}, uv);
  b.Box({w - bar * 0.5f, 0.0f, 0.0f}, {bar, 2.0f * h - 2.0f * bar, d}, uv);
  b.Box({0.0f, 0.0f, -d * 0.2f}, {bar * 0.6f, 2.0f * h - 2.0f * bar, d * 0.6f}, uv);
  b.Box({0.3f * w, 0.0f, d * 0.6f}, {0.9f * w, bar * 0.5f, d * 0.5f}, uv);
}

// One quad of side `size` in the XY plane, facing +Z, UVs over the whole texture.
void Confetti(MeshBuilder& b, const DecorationParams& p) {
  float h = p.size * 0.5f;
  std::uint32_t a = b.AddVertex({-h, -h, 0}, {0, 0});
  std::uint32_t c = b.AddVertex({h, -h, 0}, {1, 0});
  std::uint32_t d = b.AddVertex({h, h, 0}, {1, 1});
  std::uint32_t e = b.AddVertex({-h, h, 0}, {0, 1});
  b.AddQuad(a, c, d, e);
}

struct DecorationEntry {
  DecorationKind kind;
  const char* name;
  void (*build)(MeshBuilder&, const DecorationParams&);
};

const DecorationEntry DECORATIONS[] = {{DecorationKind::Ribbon, "ribbon", Ribbon},
                                       {DecorationKind::Feather, "feather", Feather},
                                       {DecorationKind::Flower, "flower", Flower},
                                       {DecorationKind::Buckle, "buckle", Buckle},
                                       {DecorationKind::Confetti, "confetti", Confetti}};

}  // namespace

// The match is exact, including case. On a miss *kind keeps its old value, so callers must test
// the result before using it.
bool DecorationKindByName(const std::string& name, DecorationKind* kind) {
  for (const DecorationEntry& e : DECORATIONS)
    if (name == e.name) {
      *kind = e.kind;
      return true;
    }
  return false;
}

// Throws std::invalid_argument on a value out of range. The ranges are checked for every kind, so
// even a flower needs a valid radius, height and segment count.
std::shared_ptr<engine::Mesh> GenerateDecoration(const DecorationParams& p, const std::string& name) {
  if (p.size <= 0.0f || p.size > 20.0f) throw std::invalid_argument("size: must be above 0 and at most 20");
  if (p.radius <= 0.0f || p.height <= 0.0f)
    throw std::invalid_argument("radius: radius and height must be above 0");
  if (p.radius > 20.0f || p.height > 20.0f || std::fabs(p.bottom) > 20.0f)
    throw std::invalid_argument("radius: radius, height and bottom must be at most 20 in size");
  if (p.ovality < 0.5f || p.ovality > 2.0f) throw std::invalid_argument("ovality: must be 0.5 to 2");
  if (p.segments < 8 || p.segments > 512) throw std::invalid_argument("segments: must be 8 to 512");
  for (const DecorationEntry& e : DECORATIONS)
    if (e.kind == p.kind) {
      MeshBuilder b;
      e.build(b, p);
      return b.Build(name);
    }
  throw std::invalid_argument("kind: unknown decoration");
}

}  // namespace content
