// Writes the hat templates (assets/resources/Hat*Template.json), their animators and
// "Bending" clips from the hat generator's skeleton and surface, so that bone poses, control points and
// decoration spots agree with the generated mesh. The committed JSON is the content; rerun this after
// changing a hat's shape: `milliner_templates <source>/assets/resources`. Depends on content_meshes only.
#include <cmath>
#include <fstream>
#include <iostream>
#include <limits>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "content/meshes/HatGenerator.h"
#include "engine/core/Transform.h"

namespace {

using Json = nlohmann::ordered_json;

// A point to put on the hat: an angle around the crown (degrees from +X towards +Z, +Z is
// the hat's front) and where on the shell.
enum class Place { Top, UpperCrown, CrownSide, Band, Brim };

struct SurfacePoint {
  Place place;
  float angle;  // degrees
};

struct Decoration {
  const char* name;
  const char* mesh;
  const char* material;
  const char* sprite;
  const char* finishFront;
  const char* finishBack;
  float angle;         // degrees around the crown, where the spot is (a band's spot is its bow, at 180)
  bool isBand;         // a band centred on the hat's axis rather than a piece on the spot
  float sweep = 0.0f;  // a piece's lean along the band towards the hat's back (0 = upright)
  float lean = 0.0f;   // a piece's lean away from the crown, so that a tall one clears it
};

// Seven points: the top, three round the crown's side and three on the brim's upper face,
// staggered so that every side of the turning hat has one.
const std::vector<SurfacePoint> CONTROL_POINTS = {
    {Place::Top, 0},   {Place::CrownSide, 90}, {Place::CrownSide, 210}, {Place::CrownSide, 330},
    {Place::Brim, 30}, {Place::Brim, 150},     {Place::Brim, 270}};
// A pointed crown has no top a brush can land on: the first point sits high on its side.
const std::vector<SurfacePoint> POINTED_CONTROL_POINTS = {
    {Place::UpperCrown, 30}, {Place::CrownSide, 90}, {Place::CrownSide, 210}, {Place::CrownSide, 330},
    {Place::Brim, 30},       {Place::Brim, 150},     {Place::Brim, 270}};

// Everything one hat template is written from: its file, shape, assets, colours, prices and
// decorations.
struct HatRecipe {
  const char* file;
  const char* name;
  content::HatShape shape;
  const char* mesh;
  const char* material;
  const char* controller;
  const char* scrollSprite;
  const char* paintingColor;
  const char* burnColor;
  glm::vec3 formingAngle;
  int minPrice, maxPrice;
  float maxPercent;
  float bandBottom, bandHeight;  // the ribbon mesh's band, as in its mesh asset
  std::vector<Decoration> decorations;
  const std::vector<SurfacePoint>* controlPoints = &CONTROL_POINTS;
};

const float OVALITY = 1.08f;  // the hat generator's default, which the mesh assets keep

const std::vector<HatRecipe> HATS = {
    {"HatFedoraTemplate",
     "Fedora",
     content::HatShape::Fedora,
     "HatFedora",
     "HatFedora",
     "HatFedoraController",
     "scroll_fedora",
     "#C98A55",
     "#8A4B2A",
     {0, 205, 0},
     25,
     70,
     0.4f,
     0.045f,
     0.17f,
     {{"Ribbon", "RibbonFedora", "DecorationRibbon", "deco_ribbon", "#2B2B33", "#1A1A20", 180, true},
      {"Feather", "Feather", "DecorationFeather", "deco_feather", "#E8DCC4", "#C9B998", 150, false, 0.7f,
       0.3f}}},
    {"HatTopHatTemplate",
     "TopHat",
     content::HatShape::TopHat,
     "HatTopHat",
     "HatTopHat",
     "HatTopHatController",
     "scroll_tophat",
     "#5E6C9E",
     "#2E3550",
     {0, 200, 0},
     35,
     90,
     0.5f,
     0.04f,
     0.2f,
     {{"Ribbon", "RibbonTopHat", "DecorationRibbon", "deco_ribbon", "#7A2230", "#5A1822", 180, true},
      {"Buckle", "Buckle", "DecorationBuckle", "deco_buckle", "#D9B35A", "#A8853A", 90, false}}},
    {"HatBowlerTemplate",
     "Bowler",
     content::HatShape::Bowler,
     "HatBowler",
     "HatBowler",
     "HatBowlerController",
     "scroll_bowler",
     "#6F8A52",
     "#3B4A2A",
     {0, 210, 0},
     40,
     105,
     0.45f,
     0.05f,
     0.14f,
     {{"Ribbon", "RibbonBowler", "DecorationRibbon", "deco_ribbon", "#B78A4A", "#8A663A", 180, true},
      {"Flower", "Flower", "DecorationFlower", "deco_flower", "#E7717D", "#B8505C", 120, false}}},
    {"HatCowboyTemplate",
     "Cowboy",
     content::HatShape::Cowboy,
     "HatCowboy",
     "HatCowboy",
     "HatCowboyController",
     "scroll_cowboy",
     "#C9A06A",
     "#7A5230",
     {0, 200, 0},
     50,
     125,
     0.45f,
     0.045f,
     0.16f,
     {{"Ribbon", "RibbonCowboy", "DecorationRibbon", "deco_ribbon", "#4A2E1C", "#2E1C10", 180, true},
      {"Buckle", "Buckle", "DecorationBuckle", "deco_buckle", "#D8DCE0", "#9AA0A8", 90, false},
      {"Feather", "Feather", "DecorationFeather", "deco_feather", "#B0563A", "#7E3A26", 140, false, 0.7f,
       0.3f}}},
    {"HatBoaterTemplate",
     "Boater",
     content::HatShape::Boater,
     "HatBoater",
     "HatBoater",
     "HatBoaterController",
     "scroll_boater",
     "#EBD9A0",
     "#C9A85E",
     {0, 195, 0},
     60,
     145,
     0.5f,
     0.04f,
     0.2f,
     {{"Ribbon", "RibbonBoater", "DecorationRibbon", "deco_ribbon", "#23305E", "#161E3E", 180, true},
      {"Flower", "Flower", "DecorationFlower", "deco_flower", "#F2F0E6", "#CFCBB8", 110, false}}},
    {"HatWitchTemplate",
     "Witch",
     content::HatShape::Witch,
     "HatWitch",
     "HatWitch",
     "HatWitchController",
     "scroll_witch",
     "#6A4C8C",
     "#2C2040",
     {0, 205, 0},
     75,
     170,
     0.5f,
     0.05f,
     0.18f,
     {{"Ribbon", "RibbonWitch", "DecorationRibbon", "deco_ribbon", "#7BBF4A", "#4E8A2C", 180, true},
      {"Buckle", "Buckle", "DecorationBuckle", "deco_buckle", "#E8C04A", "#B08A2A", 90, false},
      {"Flower", "Flower", "DecorationFlower", "deco_flower", "#E06A3A", "#A8482A", 135, false},
      {"Feather", "Feather", "DecorationFeather", "deco_feather", "#2A2A30", "#141418", 60, false, -0.6f,
       0.3f}},
     &POINTED_CONTROL_POINTS},
};

// Three decimals, and no negative zero, so that the files stay readable.
double Round(float v) {
  return std::round(static_cast<double>(v) * 1000.0) / 1000.0 + 0.0;
}
Json Vec(glm::vec3 v) {
  return Json::array({Round(v.x), Round(v.y), Round(v.z)});
}

glm::vec3 Around(float angle, float radius, float y) {
  float a = glm::radians(angle);
  return {radius * std::cos(a), y, radius * std::sin(a) * OVALITY};
}
glm::vec3 Outward(float angle) {
  float a = glm::radians(angle);
  return glm::normalize(glm::vec3(std::cos(a), 0.0f, std::sin(a) * OVALITY));
}

struct Shell {
  const engine::Mesh& mesh;
  float top = 0, brimRadius = 0, crownRadius = 0;
  explicit Shell(const engine::Mesh& m) : mesh(m) {
    for (glm::vec3 v : m.vertices) {
      top = std::max(top, v.y);
      brimRadius = std::max(brimRadius, v.x);
    }
    for (glm::vec3 v : m.vertices)
      if (v.y > top * 0.5f) crownRadius = std::max(crownRadius, v.x);
  }
  // The outer-surface vertex nearest to `target` whose normal faces `facing`, lifted a
  // little off the felt so that a point never hides inside it.
  glm::vec3 Nearest(glm::vec3 target, glm::vec3 facing, float lift) const {
    float best = std::numeric_limits<float>::max();
    glm::vec3 out = target;
    for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
      if (glm::dot(mesh.normals[i], facing) < 0.6f) continue;
      float d = glm::distance(mesh.vertices[i], target);
      if (d < best) {
        best = d;
        out = mesh.vertices[i] + mesh.normals[i] * lift;
      }
    }
    return out;
  }
  glm::vec3 At(SurfacePoint p, const HatRecipe& recipe) const {
    switch (p.place) {
      case Place::Top:
        return Nearest({0, top, 0}, {0, 1, 0}, 0.02f);
      case Place::UpperCrown:
        return Nearest(Around(p.angle, crownRadius, top * 0.85f), Outward(p.angle), 0.02f);
      case Place::CrownSide:
        return Nearest(Around(p.angle, crownRadius, top * 0.6f), Outward(p.angle), 0.02f);
      case Place::Band:
        return Nearest(Around(p.angle, crownRadius, recipe.bandBottom + recipe.bandHeight * 0.5f),
                       Outward(p.angle), 0.03f);
      case Place::Brim:
        return Nearest(Around(p.angle, (crownRadius + brimRadius) * 0.5f, 0.05f), {0, 1, 0}, 0.02f);
    }
    return {};
  }
};

// Euler angles (degrees) of a piece's spot: +Z out of the crown, +Y up the crown, swept along
// the band and leant outwards.
glm::vec3 PieceAngles(const Decoration& d) {
  float a = glm::radians(d.angle);
  glm::vec3 out = Outward(d.angle);
  glm::vec3 along = glm::normalize(glm::vec3(-std::sin(a), 0.0f, std::cos(a) * OVALITY));  // growing angle
  glm::vec3 up = glm::normalize(glm::vec3(0, 1, 0) + along * d.sweep + out * d.lean);
  glm::vec3 z = glm::normalize(out - up * glm::dot(out, up));
  glm::vec3 x = glm::cross(up, z);
  return engine::Transform::QuatToEuler(glm::quat_cast(glm::mat3(x, up, z)));
}

Json Object(const std::string& id, const std::string& name, const std::string& parent) {
  Json o;
  o["id"] = id;
  o["name"] = name;
  if (!parent.empty()) o["parent"] = parent;
  return o;
}

Json HatTemplate(const HatRecipe& recipe) {
  content::HatParams params;
  params.shape = recipe.shape;
  content::HatModel model = content::GenerateHat(params, recipe.mesh);
  Shell shell(*model.mesh);
  Json objects = Json::array();

  // Node ids follow the skeleton; bones are listed in mesh-bone order for the renderer.
  auto nodeId = [&](int i) { return "n_" + model.skeleton[static_cast<std::size_t>(i)].name; };
  std::vector<std::string> meshBones(model.mesh->bindPoses.size());
  Json steamed = Json::array();
  for (std::size_t i = 0; i < model.skeleton.size(); ++i) {
    const content::SkeletonNode& node = model.skeleton[i];
    if (node.meshBone >= 0) meshBones[static_cast<std::size_t>(node.meshBone)] = nodeId(static_cast<int>(i));
    if (node.meshBone > 0) steamed.push_back(nodeId(static_cast<int>(i)));
  }

  Json root = Object("root", recipe.name, "");
  root["position"] = Vec({0, 0, 37});
  Json view;
  view["type"] = "HatView";
  view["hatObject"] = "hat";
  view["bones"] = steamed;
  Json points = Json::array();
  const std::vector<SurfacePoint>& controlPoints = *recipe.controlPoints;
  for (std::size_t i = 0; i < controlPoints.size(); ++i) points.push_back("cp" + std::to_string(i + 1));
  view["controlPoints"] = points;
  view["formingAngle"] = Vec(recipe.formingAngle);
  Json decorations = Json::array();
  for (std::size_t i = 0; i < recipe.decorations.size(); ++i) {
    const Decoration& d = recipe.decorations[i];
    std::string spot = "spot" + std::to_string(i + 1);
    Json data;
    data["parent"] = spot;
    data["decorationSprite"] = d.sprite;
    data["decorationObject"] = spot;
    data["decorationRenderer"] = "deco" + std::to_string(i + 1) + ":MeshRenderer";
    // Offered as a pale ghost of itself, settling into its full colour.
    data["startFrontColor"] = "#FFFFFF";
    data["startBackColor"] = "#E0E0E0";
    data["startTransparency"] = 0.35;
    data["finishFrontColor"] = d.finishFront;
    data["finishBackColor"] = d.finishBack;
    data["finishTransparency"] = 1.0;
    // The hat turns so that the spot faces the camera (the world's -Z).
    data["decorationAngle"] = Vec({0, std::fmod(d.angle + 90.0f, 360.0f), 0});
    decorations.push_back(data);
  }
  view["decorationsDatas"] = decorations;
  view["meshCollider"] = "hat";
  view["meshRenderer"] = "hat";
  view["animator"] = "root";
  view["scrollSprite"] = recipe.scrollSprite;
  view["paintingColor"] = recipe.paintingColor;
  view["burnColor"] = recipe.burnColor;
  view["confettiParticles"] = "ConfettiBurst";
  view["confettiPos"] = "confettiPos";
  view["tradeData"] = {
      {"minPrice", recipe.minPrice}, {"maxPrice", recipe.maxPrice}, {"maxPercent", Round(recipe.maxPercent)}};
  root["components"] = Json::array({Json{{"type", "Animator"}, {"controller", recipe.controller}}, view});
  objects.push_back(root);

  Json hat = Object("hat", "Hat", "root");
  hat["tag"] = "Hat";
  hat["components"] = Json::array({Json{{"type", "SkinnedMeshRenderer"},
                                        {"mesh", recipe.mesh},
                                        {"materials", Json::array({recipe.material})},
                                        {"bones", meshBones},
                                        {"rootBone", nodeId(0)}},
                                   Json{{"type", "MeshCollider"}, {"mesh", recipe.mesh}}});
  objects.push_back(hat);

  // The skeleton: pivots at their fixed orientation, bones in the crumpled pose a new hat
  // arrives in (the steaming step turns them back to zero).
  for (std::size_t i = 0; i < model.skeleton.size(); ++i) {
    const content::SkeletonNode& node = model.skeleton[i];
    Json o = Object(nodeId(static_cast<int>(i)), node.name, node.parent < 0 ? "hat" : nodeId(node.parent));
    o["position"] = Vec(node.localPosition);
    o["rotation"] = Vec(node.meshBone >= 0 ? node.startEulerAngles : node.bindEulerAngles);
    objects.push_back(o);
  }

  for (std::size_t i = 0; i < controlPoints.size(); ++i) {
    Json o = Object("cp" + std::to_string(i + 1), "ControlPoint" + std::to_string(i + 1), "hat");
    o["position"] = Vec(shell.At(controlPoints[i], recipe));
    objects.push_back(o);
  }

  // Each decoration: a spot on the band (hidden until its turn) holding the decoration.
  for (std::size_t i = 0; i < recipe.decorations.size(); ++i) {
    const Decoration& d = recipe.decorations[i];
    std::string n = std::to_string(i + 1);
    glm::vec3 spot = shell.At({Place::Band, d.angle}, recipe);
    Json s = Object("spot" + n, d.name + std::string("Spot"), "hat");
    s["position"] = Vec(spot);
    // A piece faces out of the crown (its +Z along the outward direction, its +Y up, swept
    // and leant as authored); a band keeps the hat's axes and is centred on the hat's axis.
    s["rotation"] = Vec(d.isBand ? glm::vec3(0.0f) : PieceAngles(d));
    s["active"] = false;
    objects.push_back(s);
    Json m = Object("deco" + n, d.name, "spot" + n);
    if (d.isBand) m["position"] = Vec(-spot);
    m["components"] = Json::array({Json{{"type", "MeshFilter"}, {"mesh", d.mesh}},
                                   Json{{"type", "MeshRenderer"}, {"materials", Json::array({d.material})}}});
    objects.push_back(m);
  }

  Json c = Object("confettiPos", "ConfettiPos", "root");
  c["position"] = Vec({0, shell.top + 1.2f, 0});
  objects.push_back(c);
  return Json{{"objects", objects}};
}

// The "Bending" clip: every bone whose formed pose differs from its straight one turns from
// straight to formed over one second, one curve per changed axis.
Json BendingClip(const HatRecipe& recipe) {
  content::HatParams params;
  params.shape = recipe.shape;
  content::HatModel model = content::GenerateHat(params, recipe.mesh);
  static const char* const AXES[] = {"x", "y", "z"};
  Json curves = Json::array();
  for (std::size_t i = 0; i < model.skeleton.size(); ++i) {
    const content::SkeletonNode& node = model.skeleton[i];
    for (int axis = 0; axis < 3; ++axis) {
      if (node.formedEulerAngles[axis] == node.bindEulerAngles[axis]) continue;
      Json curve;
      curve["path"] = "Hat/" + model.NodePath(static_cast<int>(i));
      curve["property"] = std::string("localEulerAngles.") + AXES[axis];
      curve["interpolation"] = "smooth";
      curve["keys"] = Json::array({Json::array({0, Round(node.bindEulerAngles[axis])}),
                                   Json::array({1.0, Round(node.formedEulerAngles[axis])})});
      curves.push_back(curve);
    }
  }
  return Json{{"type", "AnimationClip"}, {"fields", {{"length", 1.0}, {"loop", false}, {"curves", curves}}}};
}

// The hat's animator: idle, then the falling, bending and burning states behind their
// triggers, from any state.
Json HatController(const HatRecipe& recipe) {
  Json states = Json::array({Json{{"name", "Idle"}, {"clip", nullptr}}});
  Json transitions = Json::array();
  const std::string bending = std::string(recipe.mesh) + "BendingClip";
  for (const auto& [state, clip] : {std::pair<std::string, std::string>{"Falling", "HatFallingClip"},
                                    {"Bending", bending},
                                    {"Burning", "HatBurningClip"}}) {
    states.push_back(Json{{"name", state}, {"clip", clip}, {"loop", false}});
    transitions.push_back(Json{{"to", state}, {"trigger", state}});
  }
  return Json{
      {"type", "AnimatorController"},
      {"fields", {{"defaultState", "Idle"}, {"states", states}, {"anyStateTransitions", transitions}}}};
}

bool Write(const std::string& path, const Json& json, int indent) {
  std::ofstream out(path);
  if (!out) {
    std::cerr << "milliner_templates: cannot write " << path << "\n";
    return false;
  }
  out << json.dump(indent) << "\n";
  std::cout << "wrote " << path << "\n";
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: milliner_templates <assets/resources folder>\n";
    return 2;
  }
  std::string folder = argv[1];
  for (const HatRecipe& recipe : HATS) {
    if (!Write(folder + "/" + recipe.file + ".json", HatTemplate(recipe), 1) ||
        !Write(folder + "/" + recipe.mesh + "BendingClip.json", BendingClip(recipe), 2) ||
        !Write(folder + "/" + recipe.controller + ".json", HatController(recipe), 2))
      return 1;
  }
  return 0;
}
