// The hand tools that follow the finger over the hat: the working tip is at the origin
// and the tool rises along +Y. Sub-meshes per material; the brush's bristles are
// sub-mesh 1, the one that shows the paint colour. Depends on Mesh only.
#pragma once

#include <memory>
#include <string>

#include "engine/render/Mesh.h"

namespace content {

enum class ToolKind { Steamer, Cutter, Brush, Iron, Burner };

struct ToolParams {
  ToolKind kind = ToolKind::Steamer;
  float length = 1.3f;  // world units from the tip to the far end
};

std::shared_ptr<engine::Mesh> GenerateTool(const ToolParams& params, const std::string& name);
// "steamer", "cutter", "brush", "iron", "burner"; false otherwise.
bool ToolKindByName(const std::string& name, ToolKind* kind);

}  // namespace content
