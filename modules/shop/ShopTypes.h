// Registration of the shop module's component and settings types for authored content.
#pragma once

#include "engine/core/TypeRegistry.h"

namespace VarnelCommon::Shop {

void RegisterShopTypes(engine::TypeRegistry& types);

}  // namespace VarnelCommon::Shop
