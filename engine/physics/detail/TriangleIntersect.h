// Ray against one triangle, shared by the BVH and the brute-force loop so that both agree to
// the bit. Watertight: the ray is sheared to run along +z and each edge's side test is
// computed from that edge's two corners alone, so a ray through a shared edge or corner of
// a closed mesh always meets one of the triangles there. Not API. Depends on glm only.
#pragma once

#include <cmath>
#include <utility>

#include <glm/glm.hpp>

namespace engine::detail {

inline bool IsFinite(const glm::vec3& p) {
  return glm::all(glm::lessThanEqual(glm::abs(p), glm::vec3(3.402823466e+38f)));
}

// A ray prepared once for many triangle tests: origin, the axes that make its direction's
// largest component z (swapped for a negative one, so the winding is kept), and the shear.
struct ShearedRay {
  glm::vec3 origin{0.0f};
  int kx = 0, ky = 1, kz = 2;
  float sx = 0.0f, sy = 0.0f, sz = 1.0f;

  ShearedRay(const glm::vec3& o, const glm::vec3& direction) : origin(o) {
    glm::vec3 a = glm::abs(direction);
    kz = a.x > a.y ? (a.x > a.z ? 0 : 2) : (a.y > a.z ? 1 : 2);
    kx = (kz + 1) % 3;
    ky = (kx + 1) % 3;
    if (direction[kz] < 0.0f) std::swap(kx, ky);
    sx = direction[kx] / direction[kz];
    sy = direction[ky] / direction[kz];
    sz = 1.0f / direction[kz];
  }
};

// The triangle a, b, c; its front is the side cross(b - a, c - a) points to. On a hit with
// 0 <= t <= maxT, sets t (in units of the ray's direction, which need not be unit) and the
// weights of a, b and c.
inline bool IntersectTriangle(const ShearedRay& ray, const glm::vec3& a, const glm::vec3& b,
                              const glm::vec3& c, float maxT, bool hitBackfaces, float& t,
                              glm::vec3& weights) {
  const glm::vec3 pa = a - ray.origin, pb = b - ray.origin, pc = c - ray.origin;
  const float ax = pa[ray.kx] - ray.sx * pa[ray.kz], ay = pa[ray.ky] - ray.sy * pa[ray.kz];
  const float bx = pb[ray.kx] - ray.sx * pb[ray.kz], by = pb[ray.ky] - ray.sy * pb[ray.kz];
  const float cx = pc[ray.kx] - ray.sx * pc[ray.kz], cy = pc[ray.ky] - ray.sy * pc[ray.kz];
  // Twice the signed areas of the ray's foot with each edge: the weights of the opposite corners.
  float u = cx * by - cy * bx;
  float v = ax * cy - ay * cx;
  float w = bx * ay - by * ax;
  if (u == 0.0f || v == 0.0f || w == 0.0f) {
    // On an edge's line in float: decide in double so both triangles of the edge agree.
    u = static_cast<float>(static_cast<double>(cx) * by - static_cast<double>(cy) * bx);
    v = static_cast<float>(static_cast<double>(ax) * cy - static_cast<double>(ay) * cx);
    w = static_cast<float>(static_cast<double>(bx) * ay - static_cast<double>(by) * ax);
  }
  const bool anyNegative = u < 0.0f || v < 0.0f || w < 0.0f;
  const bool anyPositive = u > 0.0f || v > 0.0f || w > 0.0f;
  if (hitBackfaces ? (anyNegative && anyPositive) : anyNegative) return false;  // positive: the front
  const float det = u + v + w;
  if (det == 0.0f) return false;  // parallel to the ray, or no area
  const float az = ray.sz * pa[ray.kz], bz = ray.sz * pb[ray.kz], cz = ray.sz * pc[ray.kz];
  const float tt = (u * az + v * bz + w * cz) / det;
  if (!(tt >= 0.0f && tt <= maxT)) return false;
  t = tt;
  weights = glm::vec3(u, v, w) / det;
  return true;
}

// Unit normal at `weights`: the corner normals blended when given (and not cancelling out),
// else the face normal cross(b - a, c - a).
inline glm::vec3 HitNormal(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c,
                           const glm::vec3* cornerNormals, const glm::vec3& weights) {
  if (cornerNormals != nullptr) {
    glm::vec3 n = cornerNormals[0] * weights.x + cornerNormals[1] * weights.y + cornerNormals[2] * weights.z;
    float length = glm::length(n);
    if (length > 0.0f && IsFinite(n / length)) return n / length;
  }
  glm::vec3 face = glm::cross(b - a, c - a);
  float length = glm::length(face);
  if (length > 0.0f && IsFinite(face / length)) return face / length;
  return {0.0f, 1.0f, 0.0f};
}

}  // namespace engine::detail
