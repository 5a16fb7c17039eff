// Parametric felt hats: a shell of revolution (crown, brim, inside) skinned to a small
// skeleton so that the creation steps can bend and straighten it. Owns no state; the
// result is a mesh plus the skeleton a hat template builds as child objects of the hat.
// Depends on the engine's Mesh and Transform only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Mesh.h"

namespace content {

enum class HatShape { Fedora, TopHat, Bowler, Cowboy, Boater, Witch };

struct HatParams {
  HatShape shape = HatShape::Fedora;
  float crownRadius = 0.0f;  // world units at the crown's base; 0 takes the shape's own
  float crownHeight = 0.0f;  // world units; 0 takes the shape's own
  float brimRadius = 0.0f;   // world units to the brim's edge; 0 takes the shape's own
  float thickness = 0.04f;   // felt, world units
  float ovality = 1.08f;     // depth over width (hats are longer front to back)
  int segments = 64;         // steps around
};

// One transform of the hat's skeleton. The mesh object is the parent of the roots.
// Bones deform the mesh (meshBone >= 0); pivots only orient the bones below them, so
// that a bone's straight pose is always a local rotation of zero.
struct SkeletonNode {
  std::string name;
  int parent = -1;                    // index into the skeleton, -1 for the mesh object
  glm::vec3 localPosition{0.0f};      // world units, the same in every pose
  glm::vec3 bindEulerAngles{0.0f};    // degrees: the straight shape the mesh is modelled in
  glm::vec3 startEulerAngles{0.0f};   // degrees: the crumpled felt a new hat arrives in
  glm::vec3 formedEulerAngles{0.0f};  // degrees: the shape the bending animation ends in
  int meshBone = -1;                  // index of the bind pose, -1 for a pivot
  bool isSteamed() const { return meshBone >= 0 && startEulerAngles != bindEulerAngles; }
};

struct HatModel {
  std::shared_ptr<engine::Mesh> mesh;
  std::vector<SkeletonNode> skeleton;
  // "Root/BrimPivot1/Brim1": the path of a node below the mesh object.
  std::string NodePath(int index) const;
  int Find(const std::string& name) const;
};

HatModel GenerateHat(const HatParams& params, const std::string& name = "Hat");

// The mesh-object-space matrix of each node for the given pose angles (one per node).
std::vector<glm::mat4> PoseMatrices(const std::vector<SkeletonNode>& skeleton,
                                    const std::vector<glm::vec3>& eulerAngles);
// The mesh deformed by linear-blend skinning with the nodes in the given pose.
std::vector<glm::vec3> SkinnedPositions(const HatModel& hat, const std::vector<glm::vec3>& eulerAngles);

}  // namespace content
