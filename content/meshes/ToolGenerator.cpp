/*
 * Models five hand tools from revolved profiles, limbs, boxes and extruded outlines. GenerateTool
 * checks the length, looks the kind up in a table and runs that tool's function on a fresh
 * MeshBuilder. The working end lies at or near the origin and the rest rises along +Y, with
 * dimensions given as fractions of the length `s`. The order of the BeginSubMesh calls decides
 * which material each part gets, so parts cannot be reordered freely.
 */
#include "content/meshes/ToolGenerator.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "content/meshes/MeshBuilder.h"
#include "content/meshes/Profile.h"

namespace content {

namespace {

// Steps around the axis for the revolved parts; the thin limbs use fewer.
constexpr int ROUND = 24;

// Revolved parts face outwards when their profile runs from the top down.
std::vector<glm::vec2> TopFirst(std::vector<glm::vec2> points) {
  // Compares only the two ends' heights. The cutter's handle, listed from 0.5 s up to s, is
  // reversed; a profile that already starts at the top is left alone.
  if (!points.empty() && points.front().y < points.back().y) std::reverse(points.begin(), points.end());
  return points;
}

// The spacing limits are in world units and do not scale with the tool, so a longer tool gets more
// rings. TopFirst comes last and sees the finished curve.
std::vector<glm::vec2> Smooth(const std::vector<ProfilePoint>& points) {
  return TopFirst(Spaced(Rounded(points, 2), 0.004f, 0.05f));
}

// Sub-meshes: 0 body, 1 nozzle.
void Steamer(MeshBuilder& b, float s) {
  b.BeginSubMesh();
  b.Revolve(Smooth({{{0.0f, 0.34f * s}, true},
                    {{0.12f * s, 0.35f * s}},
                    {{0.17f * s, 0.5f * s}},
                    {{0.16f * s, 0.92f * s}},
                    {{0.13f * s, 1.0f * s}},
                    {{0.0f, 1.0f * s}, true}}),
            ROUND, UvRect{});
  // The handle: a loop standing off the body's back.
  b.Limb({0.0f, 0.55f * s, -0.15f * s}, {0.0f, 0.62f * s, -0.38f * s}, 0.04f * s, 0.04f * s, 10, UvRect{});
  // Starts exactly where the previous limb ends. The round caps overlap there and close the bend
  // without a separate joint.
  b.Limb({0.0f, 0.62f * s, -0.38f * s}, {0.0f, 0.9f * s, -0.36f * s}, 0.045f * s, 0.045f * s, 10, UvRect{});
  b.Limb({0.0f, 0.9f * s, -0.36f * s}, {0.0f, 0.93f * s, -0.12f * s}, 0.04f * s, 0.04f * s, 10, UvRect{});
  b.BeginSubMesh();
  b.NewSmoothingGroup();
  b.Revolve(Smooth({{{0.0f, -0.002f}, true},
                    {{0.035f * s, 0.0f}},
                    {{0.05f * s, 0.04f * s}},
                    {{0.07f * s, 0.24f * s}},
                    {{0.12f * s, 0.36f * s}},
                    {{0.0f, 0.36f * s}, true}}),
            ROUND, UvRect{});
}

// Sub-meshes: 0 handle, 1 blade.
void Cutter(MeshBuilder& b, float s) {
  b.BeginSubMesh();
  b.Revolve(Smooth({{{0.0f, 0.5f * s}, true},
                    {{0.06f * s, 0.5f * s}},
                    {{0.075f * s, 0.7f * s}},
                    {{0.065f * s, 1.15f * s}},
                    {{0.05f * s, s}},
                    {{0.0f, s}, true}}),
            ROUND, UvRect{});
  b.BeginSubMesh();
  // A rounded blade, thin along Z, its cutting edge at the origin.
  std::vector<glm::vec2> outline;
  // The arc runs from (-0.09, 0.072) through (0, 0) at i = 6 to (0.09, 0.072), in units of s.
  // Going left to right along the bottom makes the outline counter-clockwise, as ExtrudeOutline
  // requires.
  for (int i = 0; i <= 12; ++i) {
    float a = glm::pi<float>() * static_cast<float>(i) / 12.0f;
    outline.push_back({-0.09f * s * std::cos(a), 0.09f * s * (1.0f - std::sin(a)) * 0.8f});
  }
  outline.push_back({0.07f * s, 0.52f * s});
  outline.push_back({-0.07f * s, 0.52f * s});
  b.ExtrudeOutline(outline, -0.012f * s, 0.012f * s, UvRect{});
  // A collar from 0.475 s to 0.525 s that hides where the blade's top at 0.52 s enters the
  // handle's bottom at 0.5 s.
  b.Box({0.0f, 0.5f * s, 0.0f}, glm::vec3(0.18f, 0.05f, 0.08f) * s, UvRect{});
}

// Sub-meshes: 0 handle, 1 bristles (painted), 2 ferrule.
void Brush(MeshBuilder& b, float s) {
  b.BeginSubMesh();
  b.Revolve(Smooth({{{0.0f, 0.44f * s}, true},
                    {{0.05f * s, 0.44f * s}},
                    {{0.06f * s, 0.75f * s}},
                    {{0.035f * s, 1.2f * s}},
                    {{0.045f * s, s}},
                    {{0.0f, s}, true}}),
            ROUND, UvRect{});
  b.BeginSubMesh();
  // Revolve leaves the group open, so without this the bristles could share normals with the
  // handle wherever positions coincide.
  b.NewSmoothingGroup();
  b.Revolve(Smooth({{{0.0f, -0.01f * s}, true},
                    {{0.03f * s, 0.01f * s}},
                    {{0.075f * s, 0.12f * s}},
                    {{0.08f * s, 0.3f * s}},
                    {{0.0f, 0.3f * s}, true}}),
            ROUND, UvRect{});
  b.BeginSubMesh();
  b.NewSmoothingGroup();
  // Not passed through Smooth, so the corners are not cut. Its span from 0.28 s to 0.46 s covers
  // both the top of the bristles at 0.3 s and the start of the handle at 0.44 s.
  b.Revolve(TopFirst({{0.0f, 0.28f * s},
                      {0.085f * s, 0.28f * s},
                      {0.085f * s, 0.3f * s},
                      {0.07f * s, 0.46f * s},
                      {0.0f, 0.46f * s}}),
            ROUND, UvRect{});
}

// Sub-meshes: 0 body, 1 sole plate, 2 handle. The sole's point touches the hat.
void Iron(MeshBuilder& b, float s) {
  std::vector<glm::vec2> sole;
  // Half a circle from (-0.22, -0.42) through (0, -0.64) to (0.22, -0.42), in units of s; the
  // point added after it closes a counter-clockwise outline.
  for (int i = 0; i <= 16; ++i) {
    float t = static_cast<float>(i) / 16.0f;
    float a = glm::pi<float>() * t;
    sole.push_back({0.22f * s * std::cos(a) * -1.0f, -0.22f * s * std::sin(a) - 0.42f * s});  // rounded heel
  }
  sole.push_back({0.0f, 0.18f * s});  // the point
  // Lay the outline flat (XZ plane) with the point at the origin and the heel towards -Z.
  glm::mat4 flat = glm::rotate(glm::mat4(1.0f), glm::half_pi<float>(), glm::vec3(1, 0, 0)) *
                   glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, -0.18f * s, 0.0f));
  b.BeginSubMesh();
  glm::mat4 body = glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, 0.06f * s, 0.04f * s)) *
                   glm::scale(glm::mat4(1.0f), glm::vec3(0.9f, 1.0f, 0.9f)) * flat;
  // `flat` turns the outline's z into -y, so the range from -0.16 s to 0 becomes a height of 0 to
  // 0.16 s. The lift of 0.06 s then sets the body on the sole plate, which is exactly that thick.
  b.ExtrudeOutline(sole, -0.16f * s, 0.0f, UvRect{}, body);
  b.BeginSubMesh();
  b.ExtrudeOutline(sole, -0.06f * s, 0.0f, UvRect{}, flat);
  b.BeginSubMesh();
  // The handle is a rear post, a thicker grip and a front post, joined at shared end points. The
  // rear post's round cap reaches down to 0.195 s, below the body's top at 0.22 s, so no gap
  // shows.
  b.Limb({0.0f, 0.24f * s, -0.5f * s}, {0.0f, 0.45f * s, -0.45f * s}, 0.045f * s, 0.045f * s, 10, UvRect{});
  b.Limb({0.0f, 0.45f * s, -0.45f * s}, {0.0f, 0.47f * s, -0.02f * s}, 0.06f * s, 0.055f * s, 12, UvRect{});
  b.Limb({0.0f, 0.47f * s, -0.02f * s}, {0.0f, 0.22f * s, 0.06f * s}, 0.045f * s, 0.045f * s, 10, UvRect{});
}

// Sub-meshes: 0 canister, 1 nozzle.
void Burner(MeshBuilder& b, float s) {
  b.BeginSubMesh();
  b.Revolve(Smooth({{{0.0f, 0.52f * s}, true},
                    {{0.13f * s, 0.53f * s}},
                    {{0.15f * s, 0.62f * s}},
                    {{0.15f * s, 1.15f * s}},
                    {{0.1f * s, s}},
                    {{0.0f, s}, true}}),
            ROUND, UvRect{});
  // A small block on the canister's side: it reaches x = 0.17 s, just beyond the radius of 0.15 s.
  b.Box({0.12f * s, 0.62f * s, 0.0f}, glm::vec3(0.1f, 0.05f, 0.05f) * s, UvRect{});
  b.BeginSubMesh();
  b.NewSmoothingGroup();
  // The second point is sharp, so rounding leaves the rim of the flat mouth square. The upper end
  // at 0.54 s reaches into the canister, which begins at 0.52 s.
  b.Revolve(Smooth({{{0.0f, 0.0f}, true},
                    {{0.05f * s, 0.0f}, true},
                    {{0.045f * s, 0.3f * s}},
                    {{0.05f * s, 0.42f * s}},
                    {{0.08f * s, 0.54f * s}},
                    {{0.0f, 0.54f * s}, true}}),
            ROUND, UvRect{});
}

struct ToolEntry {
  ToolKind kind;
  const char* name;
  void (*build)(MeshBuilder&, float);
};

// Both the lookup by name and the choice of build function use this table, so a new tool needs
// only its function and a line here, besides its ToolKind value.
const ToolEntry TOOLS[] = {{ToolKind::Steamer, "steamer", Steamer},
                           {ToolKind::Cutter, "cutter", Cutter},
                           {ToolKind::Brush, "brush", Brush},
                           {ToolKind::Iron, "iron", Iron},
                           {ToolKind::Burner, "burner", Burner}};

}  // namespace

// Matches the exact lower-case name and leaves `kind` untouched when there is none, as
// ParamReader::ReadName expects.
bool ToolKindByName(const std::string& name, ToolKind* kind) {
  for (const ToolEntry& e : TOOLS)
    if (name == e.name) {
      *kind = e.kind;
      return true;
    }
  return false;
}

// Messages begin with the parameter's name and a colon, the form MeshFromJson relies on when it
// adds the file. A length of exactly 20 is allowed, 0 is not.
std::shared_ptr<engine::Mesh> GenerateTool(const ToolParams& params, const std::string& name) {
  if (params.length <= 0.0f || params.length > 20.0f)
    throw std::invalid_argument("length: must be above 0 and at most 20");
  for (const ToolEntry& e : TOOLS)
    if (e.kind == params.kind) {
      MeshBuilder b;
      e.build(b, params.length);
      return b.Build(name);
    }
  // Reached only for a kind that has no line in the table.
  throw std::invalid_argument("kind: unknown tool");
}

}  // namespace content
