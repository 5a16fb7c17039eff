// Mesh assets from parameters: "meshes/<name>.json" names a generator and its parameters,
// {"generator": "hat", "shape": "fedora", ...}; the mesh is generated when first loaded.
// Owns nothing but the loader registration; depends on core Resources and the generators.
#pragma once

#include <memory>
#include <string>

#include "engine/core/AuthoredData.h"
#include "engine/core/Fwd.h"
#include "engine/render/Mesh.h"

namespace content {

// Registers the engine::Mesh loader with `resources`.
void RegisterMeshAssets(engine::Resources& resources);
// The mesh a parameter file describes; throws engine::ContentError naming `file` and the
// field for an unknown generator, an unknown field or a value out of range.
std::shared_ptr<engine::Mesh> MeshFromJson(const engine::Json& json, const std::string& file,
                                           const std::string& name);
// The generator names a parameter file may use.
const char* const* MeshGeneratorNames();

}  // namespace content
