// Registers the render components (Camera, MeshFilter, MeshRenderer, SkinnedMeshRenderer)
// and the loaders of shaders ("shaders/<name>.vert/.frag") and materials
// ("materials/<name>.json") by name.
#pragma once

#include "engine/core/Fwd.h"

namespace engine {

void RegisterRenderTypes(TypeRegistry& types, Resources& resources);

}  // namespace engine
