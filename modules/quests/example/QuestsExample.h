// The quest module's example scene: the types its scene and resource files name.
#pragma once

#include "engine/core/TypeRegistry.h"

namespace VarnelCommon::Quest::Example {

// The module's components and settings objects, for `milliner --example quests`.
void RegisterQuestsExampleTypes(engine::TypeRegistry& types);

}  // namespace VarnelCommon::Quest::Example
