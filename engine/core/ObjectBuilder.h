// Builds scene objects from an authored "objects" list (scene files and templates):
// first every object with its components, then every component's fields, so that
// references may point forward in the file. No lifecycle hook runs here.
#pragma once

#include <vector>

#include "engine/core/AuthoredData.h"
#include "engine/core/Fwd.h"

namespace engine {

// Objects without a "parent" become roots of `scene`, or children of `parent` when given.
// Returns the created objects in file order; throws ContentError naming file and field.
std::vector<GameObject*> BuildObjects(Engine& engine, const Json& objects, ReadContext& ctx, Scene* scene,
                                      Transform* parent);

}  // namespace engine
