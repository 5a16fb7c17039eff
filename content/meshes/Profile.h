// Two-dimensional cross-sections (radius, height) for surfaces of revolution: corner
// rounding, even spacing and inward offsets for shells with a wall thickness.
// Plain functions on point lists; depends on glm only.
#pragma once

#include <vector>

#include <glm/glm.hpp>

namespace content {

struct ProfilePoint {
  glm::vec2 p{0.0f};
  bool isSharp = false;  // kept as a corner by Rounded()
};

// Chaikin corner cutting, `iterations` times; the ends and sharp points stay where they are.
std::vector<ProfilePoint> Rounded(const std::vector<ProfilePoint>& points, int iterations);
// Drops points closer than `minStep` to the last kept one (ends and sharp points stay) and
// splits segments longer than `maxStep`.
std::vector<glm::vec2> Spaced(const std::vector<ProfilePoint>& points, float minStep, float maxStep);
// Every point moved by `distance` along the curve's left-hand normal: for a crown drawn
// from its top outwards and down that normal points out of the hat, so a negative
// distance gives the inside surface.
std::vector<glm::vec2> Offset(const std::vector<glm::vec2>& points, float distance);
std::vector<ProfilePoint> Points(const std::vector<glm::vec2>& points, bool isSharp = false);

}  // namespace content
