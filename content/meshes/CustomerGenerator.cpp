/*
 * Builds a low-detail human figure out of overlapping ellipsoids, limbs and revolved profiles,
 * with every size a fraction of the total height. GenerateCustomer checks its parameters, then
 * adds one sub-mesh per body part in a fixed order, each with its own colour and UV row. The parts
 * are not welded together: they reach into each other so that no gaps show. Once the mesh is built
 * it is turned round and then given weights for two bones, using nothing but the height of each
 * vertex.
 */
#include "content/meshes/CustomerGenerator.h"

#include <cmath>
#include <stdexcept>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "content/meshes/MeshBuilder.h"
#include "content/meshes/Profile.h"

namespace content {

namespace {

// Each part's UVs take one row of a 1 x 6 strip, so a palette texture can colour them too.
UvRect PartUv(CustomerPart part) {
  // With six parts, row 2 spans 0.333 to 0.5 and is trimmed to 0.343 to 0.49. The trim keeps
  // texture filtering from picking up the neighbouring part's colour.
  float row = static_cast<float>(part) / static_cast<float>(CustomerPart::Count);
  float next = (static_cast<float>(part) + 1.0f) / static_cast<float>(CustomerPart::Count);
  return UvRect{{0.0f, row + 0.01f}, {1.0f, next - 0.01f}};
}

void Begin(MeshBuilder& b, glm::vec4 color) {
  b.BeginSubMesh();
  b.SetColor(color);
}

// A hair cap: the top of an ellipsoid down to `reach` degrees from the pole, tipped back
// so the face stays clear.
void HairCap(MeshBuilder& b, glm::vec3 center, glm::vec3 radii, float reach, float tilt, int segments) {
  std::vector<glm::vec2> profile;
  const int rings = 10;
  for (int i = 0; i <= rings; ++i) {
    float a = glm::radians(reach) * static_cast<float>(i) / rings;
    // Points are radius and height on a unit sphere, starting at the pole (0, 1). A reach of 100
    // degrees ends at about (0.98, -0.17), just below the equator.
    profile.push_back({std::sin(a), std::cos(a)});
  }
  // Close the shell with a slightly smaller inside so it has no open back faces.
  for (int i = rings; i >= 0; --i) {
    float a = glm::radians(reach) * static_cast<float>(i) / rings;
    profile.push_back({std::sin(a) * 0.96f, std::cos(a) * 0.96f});
  }
  // The matrices apply from right to left: the cap is scaled to its radii, tipped, then moved into
  // place. The negative angle tips the pole towards -Z, away from the face, which is modelled on
  // +Z.
  glm::mat4 m = glm::translate(glm::mat4(1.0f), center) *
                glm::rotate(glm::mat4(1.0f), glm::radians(-tilt), glm::vec3(1, 0, 0)) *
                glm::scale(glm::mat4(1.0f), radii);
  b.NewSmoothingGroup();
  b.Revolve(profile, segments, PartUv(CustomerPart::Hair), m);
  b.NewSmoothingGroup();
}

// Two bones: the body at the soles and the head at the top of the neck. Everything above
// the neck follows the head, the neck blends, so a nod or a shake turns the head alone.
void SkinToHead(engine::Mesh& mesh, float h) {
  const float neckTop = CUSTOMER_NECK_HEIGHT * h;
  // The second matrix moves the top of the neck to the origin, so the head bone turns about that
  // point and not about the soles.
  mesh.bindPoses = {glm::mat4(1.0f), glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, -neckTop, 0.0f))};
  mesh.boneIndices.assign(mesh.vertices.size(), glm::ivec4(0, 1, 0, 0));
  mesh.boneWeights.resize(mesh.vertices.size());
  for (std::size_t v = 0; v < mesh.vertices.size(); ++v) {
    // The blend starts 0.038 h below the top of the neck and ends 0.005 h above it. Below that
    // range the body has full weight and above it the head has. The two weights add up to 1 at
    // every vertex.
    float t = glm::clamp((mesh.vertices[v].y - (neckTop - 0.038f * h)) / (0.043f * h), 0.0f, 1.0f);
    float head = t * t * (3.0f - 2.0f * t);
    mesh.boneWeights[v] = glm::vec4(1.0f - head, head, 0.0f, 0.0f);
  }
}

}  // namespace

std::shared_ptr<engine::Mesh> GenerateCustomer(const CustomerParams& p, const std::string& name) {
  if (p.height <= 0.0f || p.height > 100.0f)
    throw std::invalid_argument("height: must be above 0 and at most 100");
  if (p.girth < 0.5f || p.girth > 2.0f) throw std::invalid_argument("girth: must be 0.5 to 2");
  // The small ellipsoids use s / 2 and s / 4 + 1, so the lowest value of 6 still gives them 3
  // segments and 2 rings.
  if (p.segments < 6 || p.segments > 64) throw std::invalid_argument("segments: must be 6 to 64");
  const float h = p.height, g = p.girth;
  const int s = p.segments;
  MeshBuilder b;

  Begin(b, p.skinColor);
  UvRect skin = PartUv(CustomerPart::Skin);
  b.Ellipsoid({0, 0.86f * h, 0}, glm::vec3(0.096f, 0.104f, 0.1f) * h, s + 4, s / 2 + 4, skin);
  b.Ellipsoid({0, 0.852f * h, 0.1f * h}, glm::vec3(0.02f, 0.022f, 0.02f) * h, s / 2, s / 4 + 2, skin);
  for (float side : {-1.0f, 1.0f}) {
    b.Ellipsoid({side * 0.095f * h, 0.86f * h, -0.005f * h}, glm::vec3(0.016f, 0.026f, 0.02f) * h, s / 2,
                s / 4 + 2, skin);
    b.Ellipsoid({side * 0.228f * g * h, 0.425f * h, 0.01f * h}, glm::vec3(0.036f, 0.042f, 0.036f) * h, s / 2,
                s / 4 + 2, skin);
  }
  // The neck runs from 0.69 h to 0.8 h. The torso reaches up to 0.75 h and the head down to 0.756
  // h, so both of its ends are buried.
  std::vector<glm::vec2> neck = {
      {0.0f, 0.8f * h}, {0.048f * h, 0.79f * h}, {0.05f * h, 0.7f * h}, {0.0f, 0.69f * h}};
  b.NewSmoothingGroup();
  b.Revolve(neck, s, skin);

  Begin(b, p.shirtColor);
  UvRect shirt = PartUv(CustomerPart::Shirt);
  // The torso: hips to shoulders, rounded at both ends, a little flatter front to back.
  std::vector<ProfilePoint> torso = {{{0.0f, 0.75f * h}, true}, {{0.07f * h, 0.748f * h}},
                                     {{0.16f * h, 0.725f * h}}, {{0.175f * h, 0.64f * h}},
                                     {{0.16f * h, 0.54f * h}},  {{0.165f * h, 0.43f * h}},
                                     {{0.12f * h, 0.4f * h}},   {{0.0f, 0.398f * h}, true}};
  b.NewSmoothingGroup();
  // Girth widens the torso sideways only, while the depth stays at 0.72 of the round profile. The
  // arms, hands, legs and shoes multiply their X offsets by girth as well, so they move out with
  // the body.
  b.Revolve(Spaced(Rounded(torso, 2), 0.004f * h, 0.03f * h), s, shirt,
            glm::scale(glm::mat4(1.0f), glm::vec3(g, 1.0f, 0.72f)));
  for (float side : {-1.0f, 1.0f}) {
    glm::vec3 shoulder(side * 0.165f * g * h, 0.7f * h, 0.0f),
        hand(side * 0.225f * g * h, 0.46f * h, 0.01f * h);
    b.Limb(shoulder, hand, 0.048f * h, 0.036f * h, s / 2 + 2, shirt);
  }

  Begin(b, p.trousersColor);
  UvRect trousers = PartUv(CustomerPart::Trousers);
  // The pelvis rises to 0.47 h while the torso goes down to 0.398 h, so shirt and trousers overlap
  // at the waist.
  std::vector<ProfilePoint> pelvis = {{{0.0f, 0.47f * h}, true}, {{0.155f * h, 0.468f * h}},
                                      {{0.168f * h, 0.43f * h}}, {{0.16f * h, 0.36f * h}},
                                      {{0.08f * h, 0.33f * h}},  {{0.0f, 0.328f * h}, true}};
  b.NewSmoothingGroup();
  b.Revolve(Spaced(Rounded(pelvis, 2), 0.004f * h, 0.03f * h), s, trousers,
            glm::scale(glm::mat4(1.0f), glm::vec3(g, 1.0f, 0.74f)));
  for (float side : {-1.0f, 1.0f})
    b.Limb({side * 0.085f * g * h, 0.38f * h, 0.0f}, {side * 0.095f * g * h, 0.06f * h, 0.0f}, 0.068f * h,
           0.052f * h, s / 2 + 4, trousers);

  Begin(b, p.hairColor);
  float reach = p.hair == HairStyle::Bob ? 118.0f : 100.0f;
  HairCap(b, {0, 0.875f * h, -0.008f * h}, glm::vec3(0.106f, 0.1f, 0.11f) * h, reach, 28.0f, s + 4);
  if (p.hair == HairStyle::Bun)
    b.Ellipsoid({0, 0.965f * h, -0.06f * h}, glm::vec3(0.05f, 0.045f, 0.05f) * h, s / 2 + 2, s / 4 + 3,
                PartUv(CustomerPart::Hair));

  Begin(b, p.shoesColor);
  for (float side : {-1.0f, 1.0f})
    b.Ellipsoid({side * 0.098f * g * h, 0.034f * h, 0.03f * h}, glm::vec3(0.058f, 0.034f, 0.1f) * h,
                s / 2 + 2, s / 4 + 2, PartUv(CustomerPart::Shoes));

  Begin(b, p.featuresColor);
  UvRect features = PartUv(CustomerPart::Features);
  for (float side : {-1.0f, 1.0f}) {
    // The head's surface is at about z = 0.092 h here and the eye reaches 0.098 h, so only a thin
    // front part shows. Changing the head's radii could bury the features.
    b.Ellipsoid({side * 0.036f * h, 0.875f * h, 0.088f * h}, glm::vec3(0.012f, 0.016f, 0.01f) * h, s / 2,
                s / 4 + 2, features);
    b.Ellipsoid({side * 0.038f * h, 0.905f * h, 0.086f * h}, glm::vec3(0.022f, 0.005f, 0.01f) * h, s / 2,
                s / 4 + 1, features);
  }
  b.Ellipsoid({0, 0.823f * h, 0.091f * h}, glm::vec3(0.026f, 0.007f, 0.012f) * h, s / 2, s / 4 + 1, features);
  std::shared_ptr<engine::Mesh> mesh = b.Build(name);
  HalfTurn(*mesh);
  // Weights are read from the finished vertices, so this must follow the build and anything that
  // adds or moves geometry.
  SkinToHead(*mesh, h);
  return mesh;
}

}  // namespace content
