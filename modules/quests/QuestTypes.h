// Registers the quest module's scene components and settings objects for authored content.
#pragma once

#include "engine/core/TypeRegistry.h"

namespace VarnelCommon::Quest::Scripts {

void RegisterQuestTypes(engine::TypeRegistry& types);

}  // namespace VarnelCommon::Quest::Scripts
