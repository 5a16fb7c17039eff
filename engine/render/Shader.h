// A shader program by name: the device builds it from "shaders/<name>.vert" and
// "shaders/<name>.frag" (GLSL ES 3.00) under the asset root, one variant per set of
// enabled keywords (each keyword becomes a #define). The CPU side is only the name.
#pragma once

#include "engine/core/Asset.h"
#include "engine/render/DeviceObject.h"

namespace engine {

class Shader : public Asset {
 public:
  using Asset::Asset;
  DeviceSlot device;
};

}  // namespace engine
