#include "content/meshes/WorkshopGenerator.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "content/meshes/MeshBuilder.h"

namespace content {

namespace {

struct Rect {
  float x0, x1, y0, y1;
};

// World-space UVs for the big surfaces: 1 / 48 of a unit per texel row keeps the room
// inside [0, 1] while a texture's pattern keeps one scale across every face.
constexpr float ROOM_UV_SCALE = 1.0f / 48.0f;

// A box given by two corners; parts with room UVs replace its UVs by ProjectUvs.
void WorldBox(MeshBuilder& b, glm::vec3 lo, glm::vec3 hi) {
  b.Box((lo + hi) * 0.5f, hi - lo, UvRect{});
}

// Wall in the plane z = [z0, z1] from x0..x1, y0..y1 with rectangular openings: the wall
// is cut along every opening edge and the cells outside the openings become boxes.
void WallWithOpenings(MeshBuilder& b, Rect wall, float z0, float z1, const std::vector<Rect>& openings) {
  std::set<float> xs{wall.x0, wall.x1}, ys{wall.y0, wall.y1};
  for (const Rect& o : openings) {
    xs.insert({o.x0, o.x1});
    ys.insert({o.y0, o.y1});
  }
  std::vector<float> vx(xs.begin(), xs.end()), vy(ys.begin(), ys.end());
  for (std::size_t i = 0; i + 1 < vx.size(); ++i)
    for (std::size_t j = 0; j + 1 < vy.size(); ++j) {
      float cx = (vx[i] + vx[i + 1]) * 0.5f, cy = (vy[j] + vy[j + 1]) * 0.5f;
      bool isOpen = std::any_of(openings.begin(), openings.end(), [&](const Rect& o) {
        return cx > o.x0 && cx < o.x1 && cy > o.y0 && cy < o.y1;
      });
      if (!isOpen) WorldBox(b, {vx[i], vy[j], z0}, {vx[i + 1], vy[j + 1], z1});
    }
}

// A frame of four bars around an opening, `width` wide and standing `depth` out of the wall.
void Frame(MeshBuilder& b, Rect o, float width, float zBack, float zFront, bool hasBottom) {
  WorldBox(b, {o.x0 - width, o.y0 - (hasBottom ? width : 0.0f), zBack}, {o.x0, o.y1 + width, zFront});
  WorldBox(b, {o.x1, o.y0 - (hasBottom ? width : 0.0f), zBack}, {o.x1 + width, o.y1 + width, zFront});
  WorldBox(b, {o.x0, o.y1, zBack}, {o.x1, o.y1 + width, zFront});
  if (hasBottom) WorldBox(b, {o.x0, o.y0 - width, zBack}, {o.x1, o.y0, zFront});
}

void ProjectUvs(engine::Mesh& mesh) {
  for (std::size_t v = 0; v < mesh.vertices.size(); ++v) {
    glm::vec3 p = mesh.vertices[v], n = glm::abs(mesh.normals[v]);
    glm::vec2 planar = n.y > n.x && n.y > n.z ? glm::vec2(p.x, p.z)
                       : n.x > n.z            ? glm::vec2(p.z, p.y)
                                              : glm::vec2(p.x, p.y);
    mesh.uv[v] = glm::clamp(planar * ROOM_UV_SCALE + 0.5f, glm::vec2(0.0f), glm::vec2(1.0f));
  }
  mesh.RecalculateTangents();
}

Rect DoorRect(const WorkshopLayout& l) {
  return {l.doorCenterSize.x - l.doorCenterSize.y * 0.5f, l.doorCenterSize.x + l.doorCenterSize.y * 0.5f,
          l.floorY, l.floorY + l.doorHeight};
}

Rect WindowRect(const WorkshopLayout& l) {
  float y0 = l.floorY + l.windowSillHeight.x;
  return {l.windowCenterSize.x - l.windowCenterSize.y * 0.5f,
          l.windowCenterSize.x + l.windowCenterSize.y * 0.5f, y0, y0 + l.windowSillHeight.y};
}

float ShelfLeft(const WorkshopLayout& l) {
  return -l.halfWidth + 1.5f;
}
float ShelfRight(const WorkshopLayout& l) {
  return WindowRect(l).x0 - 2.5f;
}
constexpr float SHELF_DEPTH = 2.0f;
const float SHELF_HEIGHTS[] = {4.5f, 8.5f, 12.5f};  // above the floor

void Floor(MeshBuilder& b, const WorkshopLayout& l) {
  WorldBox(b, {-l.halfWidth, l.floorY - 0.5f, l.backZ}, {l.halfWidth, l.floorY, l.frontZ});
}

void Walls(MeshBuilder& b, const WorkshopLayout& l) {
  Rect back{-l.halfWidth - 0.5f, l.halfWidth + 0.5f, l.floorY, l.floorY + l.wallHeight};
  WallWithOpenings(b, back, l.backZ - 0.5f, l.backZ, {DoorRect(l), WindowRect(l)});
  for (float side : {-1.0f, 1.0f}) {
    float x = side * l.halfWidth;
    WorldBox(b, {std::min(x, x + side * 0.5f), l.floorY, l.backZ},
             {std::max(x, x + side * 0.5f), l.floorY + l.wallHeight, l.frontZ});
  }
  // The ceiling.
  WorldBox(b, {-l.halfWidth, l.floorY + l.wallHeight, l.backZ},
           {l.halfWidth, l.floorY + l.wallHeight + 0.5f, l.frontZ});
}

void Trim(MeshBuilder& b, const WorkshopLayout& l) {
  Rect window = WindowRect(l), door = DoorRect(l);
  Frame(b, window, 0.45f, l.backZ - 0.6f, l.backZ + 0.25f, true);
  WorldBox(b, {window.x0 - 0.7f, window.y0 - 0.55f, l.backZ},
           {window.x1 + 0.7f, window.y0 - 0.3f, l.backZ + 0.7f});
  float midX = (window.x0 + window.x1) * 0.5f, midY = (window.y0 + window.y1) * 0.5f;
  WorldBox(b, {midX - 0.1f, window.y0, l.backZ - 0.4f}, {midX + 0.1f, window.y1, l.backZ - 0.2f});
  WorldBox(b, {window.x0, midY - 0.1f, l.backZ - 0.4f}, {window.x1, midY + 0.1f, l.backZ - 0.2f});
  Frame(b, door, 0.5f, l.backZ - 0.6f, l.backZ + 0.3f, false);
  // Skirting along the back wall (broken by the door) and both side walls, and a cornice.
  WorldBox(b, {-l.halfWidth, l.floorY, l.backZ}, {door.x0 - 0.5f, l.floorY + 0.8f, l.backZ + 0.2f});
  WorldBox(b, {door.x1 + 0.5f, l.floorY, l.backZ}, {l.halfWidth, l.floorY + 0.8f, l.backZ + 0.2f});
  for (float side : {-1.0f, 1.0f}) {
    float x = side * l.halfWidth;
    WorldBox(b, {std::min(x, x - side * 0.2f), l.floorY, l.backZ},
             {std::max(x, x - side * 0.2f), l.floorY + 0.8f, l.frontZ});
    WorldBox(b, {std::min(x, x - side * 0.35f), l.floorY + l.wallHeight - 0.6f, l.backZ},
             {std::max(x, x - side * 0.35f), l.floorY + l.wallHeight, l.frontZ});
  }
  WorldBox(b, {-l.halfWidth, l.floorY + l.wallHeight - 0.6f, l.backZ},
           {l.halfWidth, l.floorY + l.wallHeight, l.backZ + 0.35f});
  // Beams across the ceiling.
  for (float z = l.backZ + 4.0f; z < l.frontZ; z += 7.0f)
    WorldBox(b, {-l.halfWidth, l.floorY + l.wallHeight - 1.0f, z - 0.45f},
             {l.halfWidth, l.floorY + l.wallHeight, z + 0.45f});
  // A dado rail at a third of the wall's height.
  WorldBox(b, {-l.halfWidth, l.floorY + 3.2f, l.backZ}, {door.x0 - 0.5f, l.floorY + 3.45f, l.backZ + 0.15f});
  WorldBox(b, {door.x1 + 0.5f, l.floorY + 3.2f, l.backZ}, {l.halfWidth, l.floorY + 3.45f, l.backZ + 0.15f});
}

// Planes behind the window and the door that show the street (the texture's left half for
// the window, its right half for the door).
void Outside(MeshBuilder& b, const WorkshopLayout& l) {
  auto plane = [&](Rect r, float z, UvRect uv) {
    std::uint32_t a = b.AddVertex({r.x0, r.y0, z}, uv.At({0, 0}));
    std::uint32_t c = b.AddVertex({r.x1, r.y0, z}, uv.At({1, 0}));
    std::uint32_t d = b.AddVertex({r.x1, r.y1, z}, uv.At({1, 1}));
    std::uint32_t e = b.AddVertex({r.x0, r.y1, z}, uv.At({0, 1}));
    b.AddQuad(a, c, d, e);
    b.NewSmoothingGroup();
  };
  Rect w = WindowRect(l), d = DoorRect(l);
  plane({w.x0 - 0.5f, w.x1 + 0.5f, w.y0 - 0.5f, w.y1 + 0.5f}, l.backZ - 3.0f, {{0.0f, 0.0f}, {0.5f, 1.0f}});
  plane({d.x0 - 0.5f, d.x1 + 0.5f, d.y0, d.y1 + 0.5f}, l.backZ - 3.0f, {{0.5f, 0.0f}, {1.0f, 1.0f}});
  // The doorway's reveal and a step outside, so the customer walks in over a floor.
  WorldBox(b, {d.x0, l.floorY - 0.5f, l.backZ - 3.0f}, {d.x1, l.floorY, l.backZ - 0.5f});
}

void WorkTable(MeshBuilder& b, const WorkshopLayout& l) {
  float hw = l.tableHalfWidth, hd = l.tableDepth * 0.5f;
  WorldBox(b, {-hw, -0.35f, -hd}, {hw, 0.0f, hd});
  WorldBox(b, {-hw + 0.3f, -0.6f, -hd + 0.3f}, {hw - 0.3f, -0.35f, hd - 0.3f});
  WorldBox(b, {-hw + 0.5f, l.floorY, -hd + 0.5f}, {hw - 0.5f, -0.6f, hd - 0.6f});
  WorldBox(b, {-hw + 0.3f, l.floorY, -hd + 0.3f}, {hw - 0.3f, l.floorY + 0.5f, hd - 0.4f});
  // Three drawer fronts facing the camera, each with a knob.
  float width = (2.0f * hw - 1.6f) / 3.0f;
  for (int i = 0; i < 3; ++i) {
    float x0 = -hw + 0.8f + width * static_cast<float>(i) + 0.1f;
    WorldBox(b, {x0, -2.4f, hd - 0.6f}, {x0 + width - 0.2f, -0.9f, hd - 0.45f});
    b.Ellipsoid({x0 + width * 0.5f - 0.1f, -1.65f, hd - 0.4f}, glm::vec3(0.18f, 0.18f, 0.12f), 10, 6,
                UvRect{});
  }
}

void Shelves(MeshBuilder& b, const WorkshopLayout& l) {
  float x0 = ShelfLeft(l), x1 = ShelfRight(l);
  for (float height : SHELF_HEIGHTS) {
    float y = l.floorY + height;
    WorldBox(b, {x0, y - 0.25f, l.backZ}, {x1, y, l.backZ + SHELF_DEPTH});
    for (float x : {x0 + 0.8f, x1 - 0.8f})
      WorldBox(b, {x - 0.15f, y - 1.1f, l.backZ}, {x + 0.15f, y - 0.25f, l.backZ + 1.2f});
  }
}

// Round and square boxes on the shelves; each design takes one quarter of the texture's
// height (side and lid in the same band).
void HatBoxes(MeshBuilder& b, const WorkshopLayout& l) {
  float x0 = ShelfLeft(l), x1 = ShelfRight(l);
  int design = 0;
  for (float height : SHELF_HEIGHTS) {
    float y = l.floorY + height;
    float x = x0 + 0.6f;
    int index = 0;
    while (true) {
      bool isRound = (index + design) % 3 != 1;
      float size = 1.5f + 0.35f * static_cast<float>((index * 7 + design * 3) % 4);
      if (x + size > x1 - 0.4f) break;
      float band = static_cast<float>((index + design) % 4);
      UvRect side{{0.0f, band * 0.25f + 0.01f}, {1.0f, band * 0.25f + 0.17f}};
      UvRect lid{{0.0f, band * 0.25f + 0.18f}, {1.0f, band * 0.25f + 0.24f}};
      glm::vec3 base(x + size * 0.5f, y, l.backZ + SHELF_DEPTH * 0.5f);
      float tall = size * (isRound ? 0.62f : 0.8f);
      if (isRound) {
        float r = size * 0.48f;
        b.NewSmoothingGroup();
        b.Revolve({{r, tall}, {r, 0.0f}}, 28, side, glm::translate(glm::mat4(1.0f), base));
        b.NewSmoothingGroup();
        // Lid: a slightly wider short cylinder with a top.
        b.Revolve({{0.0f, tall + 0.25f}, {r + 0.06f, tall + 0.25f}}, 28, lid,
                  glm::translate(glm::mat4(1.0f), base));
        b.NewSmoothingGroup();
        b.Revolve({{r + 0.06f, tall + 0.25f}, {r + 0.06f, tall - 0.2f}, {r, tall - 0.2f}}, 28, lid,
                  glm::translate(glm::mat4(1.0f), base));
        b.NewSmoothingGroup();
      } else {
        b.Box(base + glm::vec3(0, tall * 0.5f, 0), {size * 0.92f, tall, size * 0.8f}, side);
        b.Box(base + glm::vec3(0, tall + 0.08f, 0), {size * 0.98f, 0.3f, size * 0.86f}, lid);
      }
      x += size + 0.35f;
      ++index;
    }
    ++design;
  }
}

struct PartEntry {
  WorkshopPart part;
  const char* name;
  void (*build)(MeshBuilder&, const WorkshopLayout&);
  bool isRoomUv;  // world-projected UVs
};

const PartEntry PARTS[] = {
    {WorkshopPart::Floor, "floor", Floor, true},
    {WorkshopPart::Walls, "walls", Walls, true},
    {WorkshopPart::Trim, "trim", Trim, true},
    {WorkshopPart::Outside, "outside", Outside, false},
    {WorkshopPart::WorkTable, "table", WorkTable, true},
    {WorkshopPart::Shelves, "shelves", Shelves, true},
    {WorkshopPart::HatBoxes, "hatboxes", HatBoxes, false},
};

}  // namespace

bool WorkshopPartByName(const std::string& name, WorkshopPart* part) {
  for (const PartEntry& e : PARTS)
    if (name == e.name) {
      *part = e.part;
      return true;
    }
  return false;
}

std::shared_ptr<engine::Mesh> GenerateWorkshopPart(WorkshopPart part, const WorkshopLayout& layout,
                                                   const std::string& name) {
  for (const PartEntry& e : PARTS) {
    if (e.part != part) continue;
    MeshBuilder b;
    e.build(b, layout);
    std::shared_ptr<engine::Mesh> mesh = b.Build(name);
    if (e.isRoomUv) ProjectUvs(*mesh);
    HalfTurn(*mesh);
    return mesh;
  }
  return nullptr;
}

}  // namespace content
