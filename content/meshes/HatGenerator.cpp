/*
 * Builds a hat as one revolved shell with bone weights and a matching skeleton. GenerateHat
 * resolves the sizes, revolves the profile, lists the nodes with parents first, stores each bone's
 * inverse bind matrix and then weights the finished vertices by angle and height. PoseMatrices
 * turns angles into node matrices for both the bind poses and SkinnedPositions, so the two agree
 * on how a pose is composed.
 */
#include "content/meshes/HatGenerator.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "content/meshes/HatShapes.h"
#include "content/meshes/MeshBuilder.h"
#include "engine/core/Transform.h"

namespace content {

namespace {

// Eases from 0 to 1 with zero slope at both ends; edge0 and edge1 must differ.
float Smooth(float edge0, float edge1, float x) {
  float t = glm::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}

// The full cross-section: outside of the crown, the brim, then the inside of the crown.
std::vector<glm::vec2> HatProfile(const detail::HatShapeDesign& design, float rc, float h, float rb,
                                  float t) {
  const float minStep = 0.02f, maxStep = 0.095f;
  std::vector<glm::vec2> crown = Spaced(Rounded(design.crown(rc, h, design.brimTop), 2), minStep, maxStep);
  std::vector<glm::vec2> brim = Spaced(Rounded(design.brim(rc, rb, design.brimTop), 2), minStep, maxStep);
  std::vector<glm::vec2> inside = Offset(crown, -t);
  std::reverse(inside.begin(), inside.end());
  // The brim design starts on the crown's last point, so its first point is skipped to avoid a
  // doubled ring. The inside is reversed to run from the opening up to the axis, which keeps the
  // outline one continuous path. With rc 0.72 and t 0.04 the opening has radius 0.68.
  std::vector<glm::vec2> profile = crown;
  profile.insert(profile.end(), brim.begin() + 1, brim.end());
  profile.push_back({rc - t, 0.0f});
  profile.insert(profile.end(), inside.begin(), inside.end());
  return profile;
}

struct Influence {
  int bone;
  float weight;
};

}  // namespace

// Walks up the parents and puts each name in front: in a Fedora, node 3 leads to 2 and then 0. A
// negative index gives an empty path.
std::string HatModel::NodePath(int index) const {
  std::string path;
  for (int i = index; i >= 0; i = skeleton[static_cast<std::size_t>(i)].parent)
    path = path.empty() ? skeleton[static_cast<std::size_t>(i)].name
                        : skeleton[static_cast<std::size_t>(i)].name + "/" + path;
  return path;
}

int HatModel::Find(const std::string& name) const {
  for (std::size_t i = 0; i < skeleton.size(); ++i)
    if (skeleton[i].name == name) return static_cast<int>(i);
  return -1;
}

// The angles must have at least as many entries as the skeleton, since both are read with the same
// index.
std::vector<glm::mat4> PoseMatrices(const std::vector<SkeletonNode>& skeleton,
                                    const std::vector<glm::vec3>& eulerAngles) {
  std::vector<glm::mat4> result(skeleton.size(), glm::mat4(1.0f));
  for (std::size_t i = 0; i < skeleton.size(); ++i) {
    const SkeletonNode& node = skeleton[i];
    glm::mat4 local = glm::translate(glm::mat4(1.0f), node.localPosition) *
                      glm::mat4_cast(engine::Transform::EulerToQuat(eulerAngles[i]));
    // Parents come before their children in every skeleton made here.
    result[i] = node.parent < 0 ? local : result[static_cast<std::size_t>(node.parent)] * local;
  }
  return result;
}

std::vector<glm::vec3> SkinnedPositions(const HatModel& hat, const std::vector<glm::vec3>& eulerAngles) {
  std::vector<glm::mat4> pose = PoseMatrices(hat.skeleton, eulerAngles);
  std::vector<glm::mat4> skin(hat.mesh->bindPoses.size(), glm::mat4(1.0f));
  for (std::size_t i = 0; i < hat.skeleton.size(); ++i)
    if (hat.skeleton[i].meshBone >= 0) {
      auto b = static_cast<std::size_t>(hat.skeleton[i].meshBone);
      // The inverse bind matrix takes a vertex into the bone's own space and the pose brings it
      // back out, so in the bind pose the two cancel and the vertex stays put.
      skin[b] = pose[i] * hat.mesh->bindPoses[b];
    }
  std::vector<glm::vec3> out;
  out.reserve(hat.mesh->vertices.size());
  for (std::size_t v = 0; v < hat.mesh->vertices.size(); ++v) {
    glm::vec4 p(hat.mesh->vertices[v], 1.0f), sum(0.0f);
    for (int k = 0; k < 4; ++k)
      sum += hat.mesh->boneWeights[v][k] * (skin[static_cast<std::size_t>(hat.mesh->boneIndices[v][k])] * p);
    out.emplace_back(sum);
  }
  return out;
}

HatModel GenerateHat(const HatParams& params, const std::string& name) {
  const detail::HatShapeDesign& design = detail::ShapeDesign(params.shape);
  // Zero or less selects the shape's own size. The checks come afterwards so that they cover mixed
  // input: a Fedora with crownRadius 1.4 and its own brim of 1.42 is refused.
  float rc = params.crownRadius > 0.0f ? params.crownRadius : design.crownRadius;
  float h = params.crownHeight > 0.0f ? params.crownHeight : design.crownHeight;
  float rb = params.brimRadius > 0.0f ? params.brimRadius : design.brimRadius;
  float ov = params.ovality;
  // A bound on the size keeps the profile's piece count, and every coordinate, finite.
  constexpr float MAX_SIZE = 20.0f;  // world units
  if (rc > MAX_SIZE) throw std::invalid_argument("crownRadius: must be at most 20");
  if (h > MAX_SIZE) throw std::invalid_argument("crownHeight: must be at most 20");
  if (rb > MAX_SIZE) throw std::invalid_argument("brimRadius: must be at most 20");
  if (rb <= rc + 0.1f) throw std::invalid_argument("brimRadius: must exceed crownRadius by at least 0.1");
  if (params.thickness <= 0.0f || params.thickness >= rc * 0.5f)
    throw std::invalid_argument("thickness: must be above 0 and below half the crown radius");
  if (params.segments < 8 || params.segments > 512) throw std::invalid_argument("segments: must be 8 to 512");
  if (ov < 0.5f || ov > 2.0f) throw std::invalid_argument("ovality: must be 0.5 to 2");

  MeshBuilder builder;
  builder.SetColor(glm::vec4(1.0f));
  glm::mat4 stretch = glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, ov));
  // The UV chart covers the whole shell with a margin so paint at the border stays inside.
  builder.Revolve(HatProfile(design, rc, h, rb, params.thickness), params.segments,
                  UvRect{{0.0f, 0.01f}, {1.0f, 0.99f}}, stretch);

  HatModel model;
  model.mesh = builder.Build(name);
  engine::Mesh& mesh = *model.mesh;

  // Skeleton: the crown chain (root first), then a pivot and a bone per brim bend.
  float heightScale = h / design.crownHeight;
  int chainCount = static_cast<int>(design.chain.size());
  std::vector<float> chainHeights;
  for (int i = 0; i < chainCount; ++i) {
    const detail::ChainBone& c = design.chain[static_cast<std::size_t>(i)];
    float y = c.height * heightScale;
    SkeletonNode node;
    node.name = c.name;
    node.parent = i == 0 ? -1 : i - 1;
    // Positions are relative to the parent: at its default height the top hat's Crown2, at 0.8,
    // sits 0.4 above Crown1. chainHeights keeps the absolute heights for the weights.
    node.localPosition = {0.0f, i == 0 ? 0.0f : y - chainHeights.back(), 0.0f};
    node.startEulerAngles = c.start;
    node.formedEulerAngles = c.formed;
    node.meshBone = i;
    chainHeights.push_back(y);
    model.skeleton.push_back(node);
  }
  int brimCount = static_cast<int>(design.brimBones.size());
  for (int k = 0; k < brimCount; ++k) {
    const detail::BrimBone& b = design.brimBones[static_cast<std::size_t>(k)];
    float a = glm::radians(b.angle);
    glm::vec2 at(rc * std::cos(a), rc * std::sin(a) * ov);
    SkeletonNode pivot;
    pivot.name = "BrimPivot" + std::to_string(k + 1);
    pivot.parent = 0;
    // The yaw turns the pivot's +X outwards through the bend point, so a Z rotation of the bone
    // below lifts or lowers the brim. It is measured after the stretch: 30 degrees with ovality
    // 1.08 becomes about 31.9.
    pivot.bindEulerAngles = pivot.startEulerAngles = pivot.formedEulerAngles =
        glm::vec3(0.0f, -glm::degrees(std::atan2(at.y, at.x)), 0.0f);
    model.skeleton.push_back(pivot);
    SkeletonNode bone;
    bone.name = "Brim" + std::to_string(k + 1);
    bone.parent = static_cast<int>(model.skeleton.size()) - 1;
    bone.localPosition = {glm::length(at), design.brimTop * 0.5f, 0.0f};
    bone.startEulerAngles = {0.0f, 0.0f, b.startCurl};
    bone.formedEulerAngles = {0.0f, 0.0f, b.formedCurl};
    // Brim bones follow the chain in the mesh's numbering, which skips pivots: in a Fedora, Brim1
    // is node 3 but mesh bone 2.
    bone.meshBone = chainCount + k;
    model.skeleton.push_back(bone);
  }

  std::vector<glm::vec3> bind;
  for (const SkeletonNode& node : model.skeleton) bind.push_back(node.bindEulerAngles);
  std::vector<glm::mat4> bindMatrices = PoseMatrices(model.skeleton, bind);
  mesh.bindPoses.assign(static_cast<std::size_t>(chainCount + brimCount), glm::mat4(1.0f));
  for (std::size_t i = 0; i < model.skeleton.size(); ++i)
    if (model.skeleton[i].meshBone >= 0)
      mesh.bindPoses[static_cast<std::size_t>(model.skeleton[i].meshBone)] = glm::inverse(bindMatrices[i]);

  // Weights: the brim follows its two nearest brim bones by angle, fading in away from the
  // crown; the rest follows the two nearest chain bones by height.
  float spacing = brimCount > 0 ? 360.0f / static_cast<float>(brimCount) : 360.0f;
  // Only the first angle and the count are used, so the brim bones must be evenly spaced and
  // listed by rising angle.
  float firstAngle = brimCount > 0 ? design.brimBones.front().angle : 0.0f;
  mesh.boneIndices.resize(mesh.vertices.size());
  mesh.boneWeights.resize(mesh.vertices.size());
  for (std::size_t v = 0; v < mesh.vertices.size(); ++v) {
    glm::vec3 p = mesh.vertices[v];
    float r = std::sqrt(p.x * p.x + (p.z / ov) * (p.z / ov));
    float angle = glm::degrees(std::atan2(p.z / ov, p.x));
    // The brim is over 0.1 wide, so the far edge lies more than 0.045 from the crown and stays
    // beyond the near edge at 0.02. A default Fedora fades from 0.74 to 1.035.
    float onBrim = brimCount > 0 ? Smooth(rc + 0.02f, rc + 0.45f * (rb - rc), r) : 0.0f;
    std::vector<Influence> influences;
    if (onBrim > 0.0f) {
      // Adding 720 keeps the fmod argument positive. With a first angle of 30 and spacing 60, an
      // angle of 10 gives 340 / 60 = 5.67, so bones 5 and 0 share the vertex and the ring closes.
      float f = std::fmod(angle - firstAngle + 720.0f, 360.0f) / spacing;
      int k0 = static_cast<int>(std::floor(f)) % brimCount;
      int k1 = (k0 + 1) % brimCount;
      float s = Smooth(0.0f, 1.0f, f - std::floor(f));
      influences.push_back({chainCount + k0, onBrim * (1.0f - s)});
      influences.push_back({chainCount + k1, onBrim * s});
    }
    // Points above the last bone are clamped to its height, so the chain's share there goes to
    // that bone alone.
    float y = glm::clamp(p.y, 0.0f, chainHeights.back());
    int c0 = 0;
    while (c0 + 1 < chainCount && y > chainHeights[static_cast<std::size_t>(c0 + 1)]) ++c0;
    int c1 = std::min(c0 + 1, chainCount - 1);
    float s = c1 == c0 ? 0.0f
                       : Smooth(chainHeights[static_cast<std::size_t>(c0)],
                                chainHeights[static_cast<std::size_t>(c1)], y);
    influences.push_back({c0, (1.0f - onBrim) * (1.0f - s)});
    if (c1 != c0) influences.push_back({c1, (1.0f - onBrim) * s});
    glm::ivec4 idx(0);
    glm::vec4 w(0.0f);
    float total = 0.0f;
    // Two brim and two chain entries at most fit the four slots. Dividing by the total keeps the
    // sum at 1 despite rounding; unused slots stay at bone 0 with weight 0.
    for (std::size_t k = 0; k < influences.size() && k < 4; ++k) total += influences[k].weight;
    for (std::size_t k = 0; k < influences.size() && k < 4; ++k) {
      idx[static_cast<int>(k)] = influences[k].bone;
      w[static_cast<int>(k)] = influences[k].weight / total;
    }
    mesh.boneIndices[v] = idx;
    mesh.boneWeights[v] = w;
  }
  return model;
}

}  // namespace content
