// Small decoration meshes placed on a hat's spots, and the confetti quad. A ribbon band
// is centred on the hat's axis at the brim; the others have their attachment point at the
// origin and face +Z (away from the hat's surface). Thin parts are closed shells so both
// sides shade. Depends on Mesh only.
#pragma once

#include <memory>
#include <string>

#include "engine/render/Mesh.h"

namespace content {

enum class DecorationKind { Ribbon, Feather, Flower, Buckle, Confetti };

struct DecorationParams {
  DecorationKind kind = DecorationKind::Ribbon;
  float size = 1.0f;      // world units: feather length, flower and buckle width, quad side
  float radius = 0.72f;   // ribbon: the crown's radius where the band sits
  float ovality = 1.08f;  // ribbon: depth over width, as the hat's
  float bottom = 0.045f;  // ribbon: lower edge above the brim's underside
  float height = 0.17f;   // ribbon: band height
  int segments = 72;      // ribbon: steps around
};

std::shared_ptr<engine::Mesh> GenerateDecoration(const DecorationParams& params, const std::string& name);
// "ribbon", "feather", "flower", "buckle", "confetti"; false otherwise.
bool DecorationKindByName(const std::string& name, DecorationKind* kind);

}  // namespace content
