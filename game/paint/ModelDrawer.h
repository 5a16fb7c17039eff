// The game's paint brush: holds the authored paint settings, builds a PaintableTexture for
// the mesh being painted, shows it through the mesh's material and forwards the brush
// position, start and stop and the clears. Owns the current paint surface only.
#pragma once

#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/AuthoredData.h"
#include "engine/core/Component.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "game/paint/PaintableTexture.h"
#include "game/paint/TextureSize.h"

namespace ModelDraw::Scripts {

class ModelDrawer : public engine::Component {
 public:
  // Prepares painting on `mesh` (placed by `meshTransform`, shown through `mainMaterial`),
  // replacing and disposing the surface of an earlier call.
  void PaintSetup(engine::Transform& meshTransform, std::shared_ptr<engine::Mesh> mesh,
                  const std::shared_ptr<engine::Material>& mainMaterial);
  void SetBrushColor(glm::vec4 color);
  // The brush at a world point; a non-finite or far point paints nothing.
  void UpdateParameters(glm::vec3 inputPos);
  // Moves the brush out of reach (OutOfBounds).
  void ResetBrush();
  void StartDrawing();
  void StopDrawing();
  void ClearWithColor(glm::vec4 color);
  void ClearWithBrushColor() { ClearWithColor(brushColor); }
  void Dispose();

  // The current paint surface; null before the first PaintSetup.
  PaintableTexture* PaintSurface() const { return pTex.get(); }
  engine::Camera* PaintCamera() const { return HasCamera() ? camera : nullptr; }

  void Awake() override;
  void OnDestroy() override;
  static void Describe(engine::FieldList<ModelDrawer>& f);

  TextureSize texSize = TextureSize::Medium;
  std::shared_ptr<engine::Shader> islandFillerShader;
  std::shared_ptr<engine::Shader> islandCheckerShader;
  std::shared_ptr<engine::Shader> paintingShader;
  std::string textureName = "_MainTex";  // texture property of the mesh's material
  std::shared_ptr<engine::Texture> brushShape;
  glm::vec4 brushColor{1.0f};
  float brushSize = 0.1f;  // world units, read once at creation
  float brushHardness = 1.0f;
  float brushFalloff = 0.5f;                      // 0 to 1
  float brushTransparency = 1.0f;                 // 0 to 1
  std::shared_ptr<engine::Texture> clearTexture;  // optional
  glm::vec4 clearColor{1.0f};

  const glm::vec3 OutOfBounds{-10000.0f, -10000.0f, -10000.0f};

 private:
  bool HasCamera() const { return camera != nullptr && !cameraAlive_.expired(); }
  void TakeMainCamera();
  // The surface, or null with an error line naming `what` was asked before PaintSetup.
  PaintableTexture* Surface(const char* what) const;

  engine::Camera* camera = nullptr;
  std::weak_ptr<const void> cameraAlive_;
  std::unique_ptr<PaintableTexture> pTex;
  engine::Transform* meshTransform = nullptr;
  std::weak_ptr<const void> meshAlive_;
};

}  // namespace ModelDraw::Scripts
