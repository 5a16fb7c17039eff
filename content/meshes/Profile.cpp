/*
 * Refines cross-section curves before they are revolved. Rounded needs the sharp flags and hands
 * them on, whereas Spaced uses them and returns bare positions, so rounding has to come first.
 * Offset works on such bare positions and keeps their number and order.
 */
#include "content/meshes/Profile.h"

#include <algorithm>
#include <cmath>

namespace content {

std::vector<ProfilePoint> Rounded(const std::vector<ProfilePoint>& points, int iterations) {
  std::vector<ProfilePoint> current = points;
  for (int it = 0; it < iterations && current.size() > 2; ++it) {
    std::vector<ProfilePoint> next;
    // Ends are marked sharp, so Spaced keeps them too.
    next.push_back({current.front().p, true});
    for (std::size_t i = 1; i + 1 < current.size(); ++i) {
      const ProfilePoint& q = current[i];
      if (q.isSharp) {
        next.push_back(q);
        continue;
      }
      // A corner at (1,1) between (0,1) and (1,0) is replaced by (0.75,1) and (1,0.75).
      next.push_back({q.p * 0.75f + current[i - 1].p * 0.25f, false});
      next.push_back({q.p * 0.75f + current[i + 1].p * 0.25f, false});
    }
    next.push_back({current.back().p, true});
    current = std::move(next);
  }
  return current;
}

std::vector<glm::vec2> Spaced(const std::vector<ProfilePoint>& points, float minStep, float maxStep) {
  std::vector<glm::vec2> kept;
  for (std::size_t i = 0; i < points.size(); ++i) {
    bool isEnd = i == 0 || i + 1 == points.size();
    // The first point is always kept, so kept.back() exists when it is needed.
    if (!isEnd && !points[i].isSharp && glm::length(points[i].p - kept.back()) < minStep) continue;
    kept.push_back(points[i].p);
  }
  std::vector<glm::vec2> out;
  for (std::size_t i = 0; i < kept.size(); ++i) {
    if (i > 0) {
      float len = glm::length(kept[i] - kept[i - 1]);
      // A length of 0.12 with a maximum of 0.05 makes 3 pieces, so two points are inserted.
      int pieces = static_cast<int>(std::ceil(len / maxStep));
      for (int k = 1; k < pieces; ++k)
        out.push_back(glm::mix(kept[i - 1], kept[i], static_cast<float>(k) / static_cast<float>(pieces)));
    }
    out.push_back(kept[i]);
  }
  return out;
}

std::vector<glm::vec2> Offset(const std::vector<glm::vec2>& points, float distance) {
  std::vector<glm::vec2> out;
  for (std::size_t i = 0; i < points.size(); ++i) {
    // At the ends the missing neighbour is the point itself, giving a one-sided direction.
    glm::vec2 a = points[i == 0 ? 0 : i - 1];
    glm::vec2 b = points[std::min(i + 1, points.size() - 1)];
    glm::vec2 d = b - a;
    float len = glm::length(d);
    glm::vec2 left = len > 0.0f ? glm::vec2(-d.y, d.x) / len : glm::vec2(0.0f);
    glm::vec2 q = points[i] + left * distance;
    // A radius must not cross the axis.
    q.x = std::max(q.x, 0.0f);
    out.push_back(q);
  }
  return out;
}

std::vector<ProfilePoint> Points(const std::vector<glm::vec2>& points, bool isSharp) {
  std::vector<ProfilePoint> out;
  for (glm::vec2 p : points) out.push_back({p, isSharp});
  return out;
}

}  // namespace content
