/*
 * Builds fedora, top hat and bowler with otherwise default parameters, validates each mesh and
 * prints its triangle and vertex counts.
 */
#include <gtest/gtest.h>
#include "content/meshes/HatGenerator.h"
TEST(Hat, Builds) {
  for (auto s : {content::HatShape::Fedora, content::HatShape::TopHat, content::HatShape::Bowler}) {
    content::HatParams p;
    p.shape = s;
    auto m = content::GenerateHat(p);
    m.mesh->Validate();
    std::printf("tris %zu verts %zu\n", m.mesh->triangleCount(), m.mesh->vertices.size());
  }
}
