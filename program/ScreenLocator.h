// Where a named object is on the screen, for tools that drive the game from outside it (the
// browser test taps the Play button and holds the hat this way). Read-only and asked on
// demand: nothing here runs in a frame.
#pragma once

#include <optional>
#include <string>

#include <glm/glm.hpp>

namespace engine {
class Engine;
}

namespace program {

// A box in screen pixels (origin bottom-left) and a point inside it that is on the object.
struct ScreenBox {
  glm::vec2 min{0.0f};
  glm::vec2 max{0.0f};
  glm::vec2 point{0.0f};
};

// `path` is an object's name, or "name/child/...": the first active object so named, in the
// loaded scenes in load order and then the scene that outlives loads, or the active object at
// that path under it. A UI element gives its rectangle and centre; a mesh gives the box its
// vertices (skinned as drawn) cover through the main camera and the projected vertex nearest
// the box's centre. Nothing when there is no such active object, it has neither, or the
// mesh is wholly behind the camera.
std::optional<ScreenBox> LocateOnScreen(engine::Engine& engine, const std::string& path);

}  // namespace program
