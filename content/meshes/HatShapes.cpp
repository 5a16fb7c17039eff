#include "content/meshes/HatShapes.h"

namespace content::detail {

namespace {

ProfilePoint P(float r, float y, bool isSharp = false) {
  return {{r, y}, isSharp};
}

// A pinched crown with a dent along the top and a soft shoulder.
std::vector<ProfilePoint> FedoraCrown(float rc, float h, float bt) {
  return {P(0, h - 0.1f),           P(0.12f, h - 0.095f),     P(0.3f, h - 0.04f),        P(0.46f, h),
          P(rc * 0.88f, h - 0.02f), P(rc * 0.97f, h - 0.12f), P(rc * 0.975f, h * 0.55f), P(rc, 0.18f),
          P(rc, bt, true)};
}

// A wide, nearly flat brim with a rounded edge.
std::vector<ProfilePoint> FedoraBrim(float rc, float rb, float bt) {
  return {P(rc, bt, true),           P(rc + 0.06f, bt - 0.004f),
          P(rb - 0.12f, bt + 0.01f), P(rb - 0.01f, bt + 0.014f),
          P(rb + 0.01f, bt * 0.5f),  P(rb - 0.02f, -0.004f),
          P(rb - 0.15f, 0.0f),       P(rc + 0.05f, 0.0f),
          P(rc, 0.0f, true)};
}

// A tall, flat-topped crown with a slight waist.
std::vector<ProfilePoint> TopHatCrown(float rc, float h, float bt) {
  return {P(0, h),
          P(0.3f, h),
          P(rc * 1.0f, h - 0.004f),
          P(rc * 1.05f, h - 0.04f),
          P(rc * 1.04f, h - 0.12f),
          P(rc * 0.98f, h * 0.55f),
          P(rc, 0.15f),
          P(rc, bt, true)};
}

// A narrow brim rolled up at the edge.
std::vector<ProfilePoint> TopHatBrim(float rc, float rb, float bt) {
  return {P(rc, bt, true),           P(rc + 0.06f, bt),   P(rb - 0.14f, bt + 0.01f),
          P(rb - 0.05f, bt + 0.05f), P(rb, bt + 0.1f),    P(rb + 0.015f, bt + 0.07f),
          P(rb - 0.02f, 0.02f),      P(rb - 0.12f, 0.0f), P(rc + 0.05f, 0.0f),
          P(rc, 0.0f, true)};
}

// A round dome.
std::vector<ProfilePoint> BowlerCrown(float rc, float h, float bt) {
  return {P(0, h),
          P(0.3f, h - 0.02f),
          P(rc * 0.74f, h - 0.09f),
          P(rc * 0.92f, h - 0.22f),
          P(rc * 0.99f, h - 0.4f),
          P(rc * 1.01f, 0.25f),
          P(rc, bt, true)};
}

// A short brim curled up all round.
std::vector<ProfilePoint> BowlerBrim(float rc, float rb, float bt) {
  return {P(rc, bt, true),           P(rc + 0.05f, bt),   P(rb - 0.14f, bt + 0.01f),
          P(rb - 0.05f, bt + 0.06f), P(rb, bt + 0.12f),   P(rb + 0.005f, bt + 0.08f),
          P(rb - 0.03f, 0.025f),     P(rb - 0.12f, 0.0f), P(rc + 0.04f, 0.0f),
          P(rc, 0.0f, true)};
}

// A tall crown with a long crease along the top and rounded shoulders.
std::vector<ProfilePoint> CowboyCrown(float rc, float h, float bt) {
  return {P(0, h - 0.16f),         P(0.14f, h - 0.14f),      P(0.3f, h - 0.05f),       P(0.46f, h),
          P(rc * 0.9f, h - 0.03f), P(rc * 0.99f, h - 0.16f), P(rc * 0.98f, h * 0.55f), P(rc, 0.18f),
          P(rc, bt, true)};
}

// A very wide brim with a thick rounded edge (the bending curls its sides up).
std::vector<ProfilePoint> CowboyBrim(float rc, float rb, float bt) {
  return {P(rc, bt, true),           P(rc + 0.06f, bt),         P(rb - 0.14f, bt + 0.012f),
          P(rb - 0.02f, bt + 0.02f), P(rb + 0.012f, bt * 0.5f), P(rb - 0.02f, -0.006f),
          P(rb - 0.16f, 0.0f),       P(rc + 0.05f, 0.0f),       P(rc, 0.0f, true)};
}

// A short straight crown with a flat top and a crisp edge, like stiff straw.
std::vector<ProfilePoint> BoaterCrown(float rc, float h, float bt) {
  return {P(0, h), P(0.3f, h), P(rc * 0.95f, h), P(rc, h - 0.03f, true), P(rc, 0.1f), P(rc, bt, true)};
}

// A flat brim with a square edge.
std::vector<ProfilePoint> BoaterBrim(float rc, float rb, float bt) {
  return {P(rc, bt, true),           P(rc + 0.05f, bt),   P(rb - 0.03f, bt, true), P(rb, bt * 0.5f),
          P(rb - 0.03f, 0.0f, true), P(rc + 0.05f, 0.0f), P(rc, 0.0f, true)};
}

// A tall cone with a rounded tip.
std::vector<ProfilePoint> WitchCrown(float rc, float h, float bt) {
  return {P(0, h),
          P(0.035f, h - 0.04f),
          P(rc * 0.16f, h * 0.84f),
          P(rc * 0.4f, h * 0.58f),
          P(rc * 0.68f, h * 0.32f),
          P(rc * 0.9f, h * 0.12f),
          P(rc, 0.1f),
          P(rc, bt, true)};
}

// A wide, thin brim (the bending lets it droop).
std::vector<ProfilePoint> WitchBrim(float rc, float rb, float bt) {
  return {
      P(rc, bt, true),           P(rc + 0.06f, bt),   P(rb - 0.14f, bt + 0.005f), P(rb - 0.02f, bt - 0.005f),
      P(rb + 0.005f, bt * 0.5f), P(rb - 0.03f, 0.0f), P(rb - 0.16f, 0.0f),        P(rc + 0.05f, 0.0f),
      P(rc, 0.0f, true)};
}

const std::vector<HatShapeDesign>& Table() {
  static const std::vector<HatShapeDesign> table = {
      {HatShape::Fedora,
       "fedora",
       0.72f,
       0.95f,
       1.42f,
       0.045f,
       FedoraCrown,
       FedoraBrim,
       {{"Root", 0.0f}, {"Crown", 0.5f, {10, 0, -7}, {0, 0, 0}}},
       {{30, -20, 10}, {90, 16, 16}, {150, -14, 10}, {210, 22, -2}, {270, -18, -12}, {330, 12, -2}}},
      {HatShape::TopHat,
       "tophat",
       0.6f,
       1.45f,
       1.02f,
       0.04f,
       TopHatCrown,
       TopHatBrim,
       {{"Root", 0.0f},
        {"Crown1", 0.4f, {0, 0, 9}},
        {"Crown2", 0.8f, {0, 0, 11}},
        {"Crown3", 1.15f, {-6, 0, 10}}},
       {{0, -15, 22}, {90, 12, -6}, {180, 18, 22}, {270, -10, -6}}},
      {HatShape::Bowler,
       "bowler",
       0.68f,
       0.82f,
       1.0f,
       0.05f,
       BowlerCrown,
       BowlerBrim,
       {{"Root", 0.0f}, {"Dome", 0.4f, {12, 0, -8}}},
       {{0, 14, 26}, {90, -16, 10}, {180, -12, 26}, {270, 18, 10}}},
      // The sides curl up hard when formed; front and back dip a little.
      {HatShape::Cowboy,
       "cowboy",
       0.7f,
       1.05f,
       1.6f,
       0.045f,
       CowboyCrown,
       CowboyBrim,
       {{"Root", 0.0f}, {"Crown", 0.55f, {-9, 0, 8}, {0, 0, 0}}},
       {{0, -18, 34}, {60, 14, 6}, {120, -12, 6}, {180, -20, 34}, {240, 16, 6}, {300, -14, 6}}},
      // Stiff straw: it arrives dented and is formed nearly flat, the front dipping.
      {HatShape::Boater,
       "boater",
       0.7f,
       0.5f,
       1.36f,
       0.04f,
       BoaterCrown,
       BoaterBrim,
       {{"Root", 0.0f}, {"Crown", 0.3f, {8, 0, -10}}},
       {{30, 18, 3}, {90, -16, -7}, {150, 14, 3}, {210, -18, 2}, {270, 15, 4}, {330, -12, 2}}},
      // A cone whose tip is formed into a sideways curl.
      {HatShape::Witch,
       "witch",
       0.76f,
       1.8f,
       1.5f,
       0.045f,
       WitchCrown,
       WitchBrim,
       {{"Root", 0.0f},
        {"Crown1", 0.5f, {8, 0, -6}, {0, 0, 6}},
        {"Crown2", 0.95f, {-10, 0, 9}, {0, 0, 14}},
        {"Crown3", 1.35f, {12, 0, -12}, {4, 0, 24}}},
       {{45, -16, -9}, {135, 18, -6}, {225, -14, -9}, {315, 20, -6}}},
  };
  return table;
}

}  // namespace

const HatShapeDesign& ShapeDesign(HatShape shape) {
  for (const HatShapeDesign& design : Table())
    if (design.shape == shape) return design;
  return Table().front();
}

bool ShapeByName(const std::string& name, HatShape* shape) {
  for (const HatShapeDesign& design : Table())
    if (name == design.name) {
      *shape = design.shape;
      return true;
    }
  return false;
}

}  // namespace content::detail
