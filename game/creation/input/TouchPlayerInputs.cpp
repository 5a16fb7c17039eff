/*
 * Turns one frame of touch or mouse state into a Poll call; the variants differ in the source of
 * the finger and the units of the last argument.
 */
#include "game/creation/input/TouchPlayerInputs.h"

namespace VarnelCommon::PlayerInput {

void TouchPushPlayerInput::Tick() {
  glm::vec2 screen = input_.screenSize();
  bool isDown = input_.touchCount() > 0;
  // Touch 0 exists only while the count is above zero, so prevPos stands in when no finger is
  // down.
  glm::vec2 p = isDown ? input_.GetTouch(0).position : prevPos;
  // Pixel (540, 480) on a 1080 by 1920 screen gives a last argument of (0.5, 0.25).
  Poll(isDown, p, screen, time_.timeSinceLevelLoad(), p / screen);
}

void EditorPlayerInput::Tick() {
  glm::vec2 p = input_.mousePosition();
  Poll(input_.GetMouseButton(0), p, input_.screenSize(), time_.timeSinceLevelLoad(), p);
}

}  // namespace VarnelCommon::PlayerInput

namespace Game::Input {

void MyTouchPushPlayerInput::Tick() {
  glm::vec2 screen = input_.screenSize();
  bool isDown = input_.touchCount() > 0;
  glm::vec2 p = isDown ? input_.GetTouch(0).position : prevPos;
  Poll(isDown, p, screen, time_.timeSinceLevelLoad(), p);
}

}  // namespace Game::Input
