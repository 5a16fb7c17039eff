// The hat workshop around the work table: floor, walls with a window and a door, trim,
// the view outside, the work table (its top is at height 0, the hat stands on the origin),
// shelves and hat boxes. One mesh per surface kind so each takes one material.
// Depends on Mesh only.
#pragma once

#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/render/Mesh.h"

namespace content {

enum class WorkshopPart { Floor, Walls, Trim, Outside, WorkTable, Shelves, HatBoxes };

// World units, as modelled: +Z points from the back wall towards the player's camera.
// The generated meshes are turned half round Y (see HalfTurn), so in the game the back
// wall is at z = -backZ and the camera looks along +Z, as engine cameras do.
struct WorkshopLayout {
  float floorY = -6.3f;                   // the table top is at 0
  float halfWidth = 18.0f;                // side walls at -halfWidth and +halfWidth
  float backZ = -16.0f;                   // the back wall's inner face
  float frontZ = 26.0f;                   // where floor, walls and ceiling end, behind the camera
  // Above the floor. Tall enough that the game camera's widest view (a 9:23 portrait
  // screen at the start view) meets the back wall below the cornice: the ceiling never shows.
  float wallHeight = 28.0f;
  glm::vec2 doorCenterSize{12.0f, 5.0f};  // x of the door's centre, its width
  float doorHeight = 11.0f;
  glm::vec2 windowCenterSize{1.5f, 8.0f};  // x of the window's centre, its width
  glm::vec2 windowSillHeight{6.5f, 7.0f};  // sill above the floor, window height
  float tableHalfWidth = 8.0f;
  float tableDepth = 5.0f;  // centred on z = 0
};

// A part's mesh; its UVs stay in [0, 1] (walls and floor map world position into it).
std::shared_ptr<engine::Mesh> GenerateWorkshopPart(WorkshopPart part, const WorkshopLayout& layout,
                                                   const std::string& name);
// "floor", "walls", "trim", "outside", "table", "shelves", "hatboxes"; false otherwise.
bool WorkshopPartByName(const std::string& name, WorkshopPart* part);

}  // namespace content
