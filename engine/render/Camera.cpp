/*
 * Keeps a list of enabled cameras shared by all engines, and converts points between world, view
 * and screen space. The enable and disable hooks maintain the list, and the lookups filter it by
 * engine. Conversions share one pose, built from position and rotation, and one pixel size, taken
 * from the target texture or the screen. A screen point's z is the distance in front of the
 * camera, in both directions of conversion.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {
// Enabled cameras of every engine in enabling order; few, so a list is enough.
std::vector<Camera*>& EnabledCameras() {
  static std::vector<Camera*> cameras;
  return cameras;
}
}  // namespace

void Camera::OnEnable() {
  EnabledCameras().push_back(this);
}

void Camera::OnDisable() {
  auto& list = EnabledCameras();
  // Does nothing when the camera is not listed, so OnDestroy can call this after an earlier
  // disable.
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void Camera::OnDestroy() {
  OnDisable();
}

std::vector<Camera*> Camera::allCameras(Engine& engine) {
  std::vector<Camera*> result;
  for (Camera* c : EnabledCameras())
    if (&c->engine() == &engine) result.push_back(c);
  // Lower depth comes first; the stable sort keeps cameras of equal depth in enabling order.
  std::stable_sort(result.begin(), result.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
  return result;
}

Camera* Camera::main(Engine& engine) {
  // With several matches the one enabled first wins, whatever its depth.
  for (Camera* c : EnabledCameras())
    if (&c->engine() == &engine && c->gameObject().CompareTag("MainCamera")) return c;
  return nullptr;
}

glm::ivec2 Camera::pixelSize() const {
  if (targetTexture) return {targetTexture->width(), targetTexture->height()};
  return engine().input().screenSize();
}

float Camera::aspect() const {
  glm::ivec2 size = pixelSize();
  // A height of zero gives 1 instead of a division by zero; 1920x1080 gives about 1.78.
  return size.y > 0 ? static_cast<float>(size.x) / static_cast<float>(size.y) : 1.0f;
}

glm::mat4 Camera::projectionMatrix() const {
  if (orthographic) {
    // `orthographicSize` is half the visible height: 5 shows 10 units from bottom to top.
    float h = orthographicSize, w = orthographicSize * aspect();
    return glm::ortho(-w, w, -h, h, nearClipPlane, farClipPlane);
  }
  return glm::perspective(glm::radians(fieldOfView), aspect(), nearClipPlane, farClipPlane);
}

glm::mat4 Camera::worldToCameraMatrix() const {
  // The camera looks down its local +z with +y up; the GL convention looks down -z, so
  // the view flips z.
  glm::mat4 flip = glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f));
  const Transform& t = transform();
  // The transform's scale is left out, so a scaled object does not distort the view.
  glm::mat4 rigid = glm::translate(glm::mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
  return flip * glm::inverse(rigid);
}

// The inverse of worldToCameraMatrix without inverting a matrix: the rigid pose, then the
// flip, which is its own inverse.
glm::mat4 Camera::CameraToWorld() const {
  const Transform& t = transform();
  glm::mat4 rigid = glm::translate(glm::mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
  return rigid * glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f));
}

Ray Camera::ScreenPointToRay(glm::vec3 screenPoint) const {
  const glm::mat4 toWorld = CameraToWorld();
  glm::vec3 nearPoint = ViewToWorld(toWorld, {screenPoint.x, screenPoint.y, nearClipPlane});
  // A second point one unit deeper gives the direction. In an orthographic view both have the same
  // x and y, so all rays are parallel.
  glm::vec3 farPoint = ViewToWorld(toWorld, {screenPoint.x, screenPoint.y, nearClipPlane + 1.0f});
  return Ray{nearPoint, glm::normalize(farPoint - nearPoint)};
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 worldPoint) const {
  glm::vec4 view = worldToCameraMatrix() * glm::vec4(worldPoint, 1.0f);
  glm::vec4 clip = projectionMatrix() * view;
  glm::vec2 size = pixelSize();
  // A zero w would divide by zero; such a point lands at the screen centre. For a point behind the
  // camera the returned z is negative, which callers can test.
  glm::vec2 ndc = clip.w != 0.0f ? glm::vec2(clip) / clip.w : glm::vec2(0.0f);
  return {(ndc.x * 0.5f + 0.5f) * size.x, (ndc.y * 0.5f + 0.5f) * size.y, -view.z};
}

glm::vec3 Camera::ScreenToWorldPoint(glm::vec3 screenPoint) const {
  return ViewToWorld(CameraToWorld(), screenPoint);
}

glm::vec3 Camera::ViewToWorld(const glm::mat4& cameraToWorld, glm::vec3 screenPoint) const {
  glm::vec2 size = pixelSize();
  // Maps pixels to -1..1: x = 600 on a width of 800 gives 0.5. An empty size counts as the centre.
  glm::vec2 ndc{size.x > 0 ? screenPoint.x / size.x * 2.0f - 1.0f : 0.0f,
                size.y > 0 ? screenPoint.y / size.y * 2.0f - 1.0f : 0.0f};
  float distance = screenPoint.z;
  glm::vec3 viewPoint;
  if (orthographic) {
    viewPoint = {ndc.x * orthographicSize * aspect(), ndc.y * orthographicSize, -distance};
  } else {
    // Half the visible height grows with distance: a 60 degree field of view at distance 10 gives
    // about 5.77.
    float halfHeight = distance * std::tan(glm::radians(fieldOfView) * 0.5f);
    viewPoint = {ndc.x * halfHeight * aspect(), ndc.y * halfHeight, -distance};
  }
  return glm::vec3(cameraToWorld * glm::vec4(viewPoint, 1.0f));
}

void Camera::AddCommandBuffer(CameraEvent, std::shared_ptr<CommandBuffer> buffer) {
  afterEverything_.push_back(std::move(buffer));
}

void Camera::RemoveCommandBuffer(CameraEvent, const std::shared_ptr<CommandBuffer>& buffer) {
  // Compares pointers and removes every entry of that buffer, even if it was added twice.
  afterEverything_.erase(std::remove(afterEverything_.begin(), afterEverything_.end(), buffer),
                         afterEverything_.end());
}

const std::vector<std::shared_ptr<CommandBuffer>>& Camera::GetCommandBuffers(CameraEvent) const {
  return afterEverything_;
}

}  // namespace engine
