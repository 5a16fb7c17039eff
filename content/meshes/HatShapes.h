// Internal to the hat generator, not API: the table of hat shapes (cross-sections, bone
// layout and poses per shape). Depends on Profile and the hat parameter types.
#pragma once

#include <string>
#include <vector>

#include "content/meshes/HatGenerator.h"
#include "content/meshes/Profile.h"

namespace content::detail {

// A bone of the vertical chain through the crown; the first is the root at the base.
struct ChainBone {
  const char* name;
  float height;            // world units above the brim's underside
  glm::vec3 start{0.0f};   // degrees
  glm::vec3 formed{0.0f};  // degrees
};

// A bone that bends the brim along the radius at one angle around the crown.
struct BrimBone {
  float angle;       // degrees around Y from +X towards +Z (+Z is the hat's front)
  float startCurl;   // degrees, positive lifts the edge
  float formedCurl;  // degrees
};

// One shape's design: default sizes, the cross-section's two halves and the bone layout.
struct HatShapeDesign {
  HatShape shape;
  const char* name;
  float crownRadius, crownHeight, brimRadius;
  float brimTop;  // height of the brim's upper surface at the crown
  // Outer surface from the top centre to the crown's base at (crownRadius, brimTop).
  std::vector<ProfilePoint> (*crown)(float rc, float h, float bt);
  // From the crown's base over the brim, round its edge and back underneath to (rc, 0).
  std::vector<ProfilePoint> (*brim)(float rc, float rb, float bt);
  std::vector<ChainBone> chain;
  std::vector<BrimBone> brimBones;
};

// The design of `shape` (the first shape's for a value outside the enum).
const HatShapeDesign& ShapeDesign(HatShape shape);
// "fedora", "tophat", "bowler", "cowboy", "boater", "witch"; false for another name.
bool ShapeByName(const std::string& name, HatShape* shape);

}  // namespace content::detail
