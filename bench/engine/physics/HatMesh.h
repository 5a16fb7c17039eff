// The hat-sized mesh the ray-cast benchmarks cast at: a closed lathe surface, crown and brim,
// 106 rows of `segments` quads (about 10 600 triangles at 100 segments). Bench-only.
#pragma once

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Mesh.h"

namespace bench {

// The hat's outline in (radius, height), from the crown's top centre outwards and down, out
// along the brim's top, round its edge and back in underneath: revolved, it faces outwards.
inline std::vector<glm::vec2> HatProfile() {
  std::vector<glm::vec2> p;
  auto line = [&p](glm::vec2 from, glm::vec2 to, int steps) {
    for (int i = 0; i < steps; ++i) p.push_back(glm::mix(from, to, static_cast<float>(i) / steps));
  };
  auto arc = [&p](glm::vec2 centre, float radius, float fromDeg, float toDeg, int steps) {
    for (int i = 0; i < steps; ++i) {
      float a = glm::radians(fromDeg + (toDeg - fromDeg) * static_cast<float>(i) / steps);
      p.push_back(centre + radius * glm::vec2(std::cos(a), std::sin(a)));
    }
  };
  line({0.0f, 0.70f}, {0.40f, 0.70f}, 6);        // crown top
  arc({0.40f, 0.65f}, 0.05f, 90.0f, 0.0f, 4);    // crown rim
  line({0.45f, 0.65f}, {0.48f, 0.12f}, 10);      // crown wall, slightly flared
  line({0.48f, 0.12f}, {0.52f, 0.06f}, 2);       // into the brim
  line({0.52f, 0.06f}, {1.00f, 0.04f}, 12);      // brim top
  arc({1.00f, 0.02f}, 0.02f, 90.0f, -90.0f, 6);  // brim edge
  line({1.00f, 0.00f}, {0.45f, -0.02f}, 8);      // brim underside
  line({0.45f, -0.02f}, {0.0f, -0.02f}, 5);      // bottom
  p.push_back({0.0f, -0.02f});
  return p;
}

inline std::shared_ptr<engine::Mesh> MakeHat(int segments) {
  constexpr float PI = 3.14159265358979f;
  auto mesh = std::make_shared<engine::Mesh>("hat");
  std::vector<glm::vec2> profile = HatProfile();
  const int rows = static_cast<int>(profile.size());
  for (const glm::vec2& q : profile)
    for (int s = 0; s <= segments; ++s) {
      float phi = 2.0f * PI * static_cast<float>(s) / static_cast<float>(segments);
      mesh->vertices.push_back({q.x * std::cos(phi), q.y, q.x * std::sin(phi)});
    }
  auto at = [segments](int r, int s) { return static_cast<std::uint32_t>(r * (segments + 1) + s); };
  for (int r = 0; r + 1 < rows; ++r)
    for (int s = 0; s < segments; ++s)
      for (std::uint32_t k :
           {at(r, s), at(r, s + 1), at(r + 1, s + 1), at(r, s), at(r + 1, s + 1), at(r + 1, s)})
        mesh->indices.push_back(k);
  mesh->RecalculateNormals();
  mesh->MarkChanged();
  return mesh;
}

}  // namespace bench
