// Shared pieces of the physics tests: generated meshes (quads, boxes, spheres, random
// triangle soups), random rays, and a fixture owning one Engine with colliders to place.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/Ray.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/render/Mesh.h"

namespace engine::testing {

// A square in the z = 0 plane from (-h, -h) to (h, h), its front facing -z (towards a ray
// going +z), two triangles.
inline std::shared_ptr<Mesh> MakeQuad(float h = 0.5f, const std::string& name = "quad") {
  auto mesh = std::make_shared<Mesh>(name);
  mesh->vertices = {{-h, -h, 0}, {-h, h, 0}, {h, h, 0}, {h, -h, 0}};
  mesh->indices = {0, 1, 2, 0, 2, 3};
  mesh->MarkChanged();
  return mesh;
}

// A closed box from -half to +half with outward fronts, 12 triangles, no normals.
inline std::shared_ptr<Mesh> MakeBox(glm::vec3 half = glm::vec3(0.5f), const std::string& name = "box") {
  auto mesh = std::make_shared<Mesh>(name);
  for (int i = 0; i < 8; ++i)
    mesh->vertices.push_back(
        {(i & 1) ? half.x : -half.x, (i & 2) ? half.y : -half.y, (i & 4) ? half.z : -half.z});
  // Each face: four corners in an order whose cross(b - a, c - a) points outward.
  const std::uint32_t faces[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4},
                                     {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
  for (const auto& f : faces)
    for (std::uint32_t k : {f[0], f[1], f[2], f[0], f[2], f[3]}) mesh->indices.push_back(k);
  mesh->MarkChanged();
  return mesh;
}

// A UV sphere with outward fronts and smooth normals; 2 * rings * segments triangles
// (less the degenerate ones at the poles, which are kept).
inline std::shared_ptr<Mesh> MakeSphere(float radius, int rings, int segments,
                                        const std::string& name = "sphere") {
  auto mesh = std::make_shared<Mesh>(name);
  const float pi = 3.14159265358979f;
  for (int r = 0; r <= rings; ++r) {
    float theta = pi * static_cast<float>(r) / static_cast<float>(rings);
    for (int s = 0; s <= segments; ++s) {
      float phi = 2.0f * pi * static_cast<float>(s) / static_cast<float>(segments);
      glm::vec3 n{std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi)};
      mesh->vertices.push_back(n * radius);
      mesh->normals.push_back(n);
    }
  }
  auto at = [segments](int r, int s) { return static_cast<std::uint32_t>(r * (segments + 1) + s); };
  for (int r = 0; r < rings; ++r)
    for (int s = 0; s < segments; ++s)
      for (std::uint32_t k :
           {at(r, s), at(r, s + 1), at(r + 1, s + 1), at(r, s), at(r + 1, s + 1), at(r + 1, s)})
        mesh->indices.push_back(k);
  mesh->MarkChanged();
  return mesh;
}

// Random triangles in the cube [-1, 1]^3, some of them tiny, some long slivers, some lying
// in axis planes (flat boxes), with random corner normals.
inline std::shared_ptr<Mesh> MakeSoup(std::mt19937& rng, int triangles) {
  std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
  std::uniform_int_distribution<int> kind(0, 3);
  auto mesh = std::make_shared<Mesh>("soup");
  for (int t = 0; t < triangles; ++t) {
    glm::vec3 a{unit(rng), unit(rng), unit(rng)};
    glm::vec3 b = a + glm::vec3{unit(rng), unit(rng), unit(rng)} * 0.4f;
    glm::vec3 c = a + glm::vec3{unit(rng), unit(rng), unit(rng)} * 0.4f;
    switch (kind(rng)) {
      case 1:  // flat in a plane of constant y
        b.y = a.y;
        c.y = a.y;
        break;
      case 2:  // a sliver
        c = a + (b - a) * 0.5f + glm::vec3{unit(rng), unit(rng), unit(rng)} * 0.002f;
        break;
      case 3:  // tiny
        b = a + (b - a) * 0.01f;
        c = a + (c - a) * 0.01f;
        break;
      default:
        break;
    }
    for (const glm::vec3& p : {a, b, c}) {
      mesh->indices.push_back(static_cast<std::uint32_t>(mesh->vertices.size()));
      mesh->vertices.push_back(p);
      mesh->normals.push_back(glm::normalize(glm::vec3{unit(rng), unit(rng), unit(rng)} + glm::vec3(0.01f)));
    }
  }
  mesh->MarkChanged();
  return mesh;
}

// A ray from a random point on a sphere of radius 3 towards a random point inside the unit
// cube, or (every fourth) towards one of the mesh's vertices, to hit edges and corners.
inline Ray RandomRay(std::mt19937& rng, const Mesh& mesh) {
  std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
  glm::vec3 from;
  do from = {unit(rng), unit(rng), unit(rng)};
  while (glm::length(from) < 0.1f || glm::length(from) > 1.0f);
  from = glm::normalize(from) * 3.0f;
  glm::vec3 to{unit(rng), unit(rng), unit(rng)};
  if (!mesh.vertices.empty() && std::uniform_int_distribution<int>(0, 3)(rng) == 0)
    to = mesh.vertices[std::uniform_int_distribution<std::size_t>(0, mesh.vertices.size() - 1)(rng)];
  return Ray{from, glm::normalize(to - from)};
}

inline Ray RayFromTo(glm::vec3 from, glm::vec3 to) {
  return Ray{from, glm::normalize(to - from)};
}

// One engine (no assets needed) with helpers to place colliders.
class PhysicsTest : public ::testing::Test {
 protected:
  PhysicsTest() : engine("/nonexistent-assets") { Log::SetEchoToStderr(false); }
  ~PhysicsTest() override {
    PhysicsScene::SetQueriesHitBackfaces(false);
    Log::SetEchoToStderr(true);
  }

  MeshCollider& AddCollider(const std::string& name, std::shared_ptr<Mesh> mesh, glm::vec3 position = {},
                            glm::quat rotation = glm::quat(1, 0, 0, 0), glm::vec3 scale = glm::vec3(1.0f)) {
    GameObject& object = engine.CreateObject(name);
    object.transform().SetPosition(position);
    object.transform().SetRotation(rotation);
    object.transform().SetLocalScale(scale);
    MeshCollider& collider = object.AddComponent<MeshCollider>();
    collider.sharedMesh = std::move(mesh);
    return collider;
  }

  LogCapture log;
  Engine engine;
};

}  // namespace engine::testing
