// A camera component: perspective or orthographic projection from its object's transform,
// drawn in depth order into the screen or a render texture, and the command buffers run
// after it has drawn everything. Screen points are pixels with the origin bottom-left.
#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/AuthoredData.h"
#include "engine/core/Component.h"
#include "engine/math/Ray.h"
#include "engine/render/CommandBuffer.h"

namespace engine {

enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };
enum class CameraEvent { AfterEverything };

class Camera : public Component {
 public:
  float fieldOfView = 60.0f;  // vertical, degrees
  bool orthographic = false;
  float orthographicSize = 5.0f;  // half the view's height in world units
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  float depth = 0.0f;  // lower draws first
  CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
  glm::vec4 backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
  int cullingMask = ~0;  // bit per layer
  std::shared_ptr<RenderTexture> targetTexture;

  static void Describe(FieldList<Camera>& f) {
    f.Add("fieldOfView", &Camera::fieldOfView)
        .Add("orthographic", &Camera::orthographic)
        .Add("orthographicSize", &Camera::orthographicSize)
        .Add("nearClipPlane", &Camera::nearClipPlane)
        .Add("farClipPlane", &Camera::farClipPlane)
        .Add("depth", &Camera::depth)
        .Add("clearFlags", &Camera::clearFlags)
        .Add("backgroundColor", &Camera::backgroundColor)
        .Add("cullingMask", &Camera::cullingMask);
  }

  // The enabled camera tagged "MainCamera" (the first one enabled), or null.
  static Camera* main(Engine& engine);
  // Every enabled camera of `engine`, in depth order (ties by enabling order).
  static std::vector<Camera*> allCameras(Engine& engine);

  // Pixel size of what the camera draws into: its target texture or the screen.
  glm::ivec2 pixelSize() const;
  float aspect() const;
  glm::mat4 projectionMatrix() const;
  glm::mat4 worldToCameraMatrix() const;  // view matrix, looking down the object's +z
  // From a screen point (pixels, z ignored) through the near plane into the scene.
  Ray ScreenPointToRay(glm::vec3 screenPoint) const;
  // World point to screen pixels; z is the distance in front of the camera.
  glm::vec3 WorldToScreenPoint(glm::vec3 worldPoint) const;
  // Screen pixels plus a distance in front of the camera (z) to a world point.
  glm::vec3 ScreenToWorldPoint(glm::vec3 screenPoint) const;

  // Command buffers run after the camera's drawing; the same buffer added twice runs twice.
  void AddCommandBuffer(CameraEvent event, std::shared_ptr<CommandBuffer> buffer);
  // Removes every attachment of `buffer` at `event`.
  void RemoveCommandBuffer(CameraEvent event, const std::shared_ptr<CommandBuffer>& buffer);
  const std::vector<std::shared_ptr<CommandBuffer>>& GetCommandBuffers(CameraEvent event) const;
  int commandBufferCount() const { return static_cast<int>(afterEverything_.size()); }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  bool IsPassive() const override { return true; }

 private:
  glm::mat4 CameraToWorld() const;
  // A screen point (pixels, z = distance from the camera) through a CameraToWorld matrix.
  glm::vec3 ViewToWorld(const glm::mat4& cameraToWorld, glm::vec3 screenPoint) const;

  std::vector<std::shared_ptr<CommandBuffer>> afterEverything_;
};

}  // namespace engine
