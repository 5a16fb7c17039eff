// A stylised low-poly customer standing on the origin and facing -Z (towards a camera): legs, torso, arms,
// a large head with eyes, nose and ears, and hair, but no hat. Each material region is a
// sub-mesh (see CustomerPart) and is also written as vertex colours. The mesh is skinned to
// two bones, the body (bind pose at the origin) and the head (at the top of the neck,
// CUSTOMER_NECK_HEIGHT of the height), so animations can nod and shake the head alone.
// Depends on Mesh.
#pragma once

#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/render/Mesh.h"

namespace content {

// Sub-mesh order of a customer mesh; a renderer lists one material per part.
enum class CustomerPart { Skin, Shirt, Trousers, Hair, Shoes, Features, Count };

enum class HairStyle { Short, Bun, Bob };

// Height of the head bone above the soles, as a fraction of the customer's height.
inline constexpr float CUSTOMER_NECK_HEIGHT = 0.79f;

struct CustomerParams {
  float height = 11.0f;  // world units from the soles to the top of the head
  float girth = 1.0f;    // width of the body relative to the default build
  HairStyle hair = HairStyle::Short;
  glm::vec4 skinColor{0.96f, 0.78f, 0.64f, 1.0f};
  glm::vec4 shirtColor{0.29f, 0.47f, 0.68f, 1.0f};
  glm::vec4 trousersColor{0.33f, 0.27f, 0.24f, 1.0f};
  glm::vec4 hairColor{0.36f, 0.22f, 0.13f, 1.0f};
  glm::vec4 shoesColor{0.2f, 0.15f, 0.13f, 1.0f};
  glm::vec4 featuresColor{0.16f, 0.1f, 0.08f, 1.0f};
  int segments = 20;  // steps around each round part
};

std::shared_ptr<engine::Mesh> GenerateCustomer(const CustomerParams& params,
                                               const std::string& name = "Customer");

}  // namespace content
