/*
 * Keeps one paint surface at a time and passes brush calls on to it. Awake takes the main camera
 * and publishes brush colour and size as global shader values; PaintSetup must then build the
 * surface before drawing, clearing or brush moves have any effect. The camera and the painted
 * transform are not owned, so each is held with a lifetime token that is checked before use.
 */
#include "game/paint/ModelDrawer.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Graphics.h"

namespace ModelDraw::Scripts {

namespace {

// The static inside the function creates the id on the first call and reuses it afterwards.
const engine::PropertyId& BrushColorId() {
  static const engine::PropertyId id{"_BrushColor"};
  return id;
}

const engine::PropertyId& BrushSizeId() {
  static const engine::PropertyId id{"_BrushSize"};
  return id;
}

}  // namespace

void ModelDrawer::Describe(engine::FieldList<ModelDrawer>& f) {
  f.Add("texSize", &ModelDrawer::texSize)
      .Add("islandFillerShader", &ModelDrawer::islandFillerShader)
      .Add("islandCheckerShader", &ModelDrawer::islandCheckerShader)
      .Add("paintingShader", &ModelDrawer::paintingShader)
      .Add("textureName", &ModelDrawer::textureName)
      .Add("brushShape", &ModelDrawer::brushShape)
      .Add("brushColor", &ModelDrawer::brushColor)
      .Add("brushSize", &ModelDrawer::brushSize)
      .Add("brushHardness", &ModelDrawer::brushHardness)
      .Add("brushFalloff", &ModelDrawer::brushFalloff)
      .Add("brushTransparency", &ModelDrawer::brushTransparency)
      .Add("clearTexture", &ModelDrawer::clearTexture)
      .Add("clearColor", &ModelDrawer::clearColor);
}

void ModelDrawer::Awake() {
  TakeMainCamera();
  SetBrushColor(brushColor);
  // The brush size is a global read once here; later changes of the field do nothing.
  if (engine().hasGraphics()) engine().graphics().globals().SetFloat(BrushSizeId(), brushSize);
}

void ModelDrawer::OnDestroy() {
  Dispose();
}

void ModelDrawer::TakeMainCamera() {
  camera = engine::Camera::main(engine());
  // An empty weak_ptr counts as expired, so HasCamera is false when no main camera was found.
  cameraAlive_ = camera != nullptr ? camera->LifetimeToken() : std::weak_ptr<const void>();
}

void ModelDrawer::SetBrushColor(glm::vec4 color) {
  // The colour is stored even without graphics, since ClearWithBrushColor reads this field.
  brushColor = color;
  if (engine().hasGraphics()) engine().graphics().globals().SetColor(BrushColorId(), color);
}

void ModelDrawer::PaintSetup(engine::Transform& transformToPaint, std::shared_ptr<engine::Mesh> mesh,
                             const std::shared_ptr<engine::Material>& mainMaterial) {
  meshTransform = &transformToPaint;
  meshAlive_ = transformToPaint.LifetimeToken();
  // The earlier surface is disposed explicitly before its pointer is replaced on the next line.
  Dispose();
  pTex = std::make_unique<PaintableTexture>(engine(), clearColor, clearTexture, static_cast<int>(texSize));
  pTex->InitMaterials(islandFillerShader, islandCheckerShader, paintingShader);
  pTex->InitBrush(brushShape, brushFalloff, brushHardness, brushTransparency);
  // The camera taken in Awake may have been destroyed since, or may not have existed then, so it
  // is looked up again.
  if (!HasCamera()) TakeMainCamera();
  if (HasCamera())
    pTex->InitCB(*camera, std::move(mesh));
  else
    engine::Log::Error("ModelDrawer: no main camera to run the paint passes");
  // Each setup makes a new texture, so the material must be pointed at it again. Without a
  // material the surface is still prepared but not shown here.
  if (mainMaterial != nullptr) mainMaterial->SetTexture(textureName, pTex->PaintedTexture());
}

PaintableTexture* ModelDrawer::Surface(const char* what) const {
  if (pTex == nullptr) engine::Log::Error(std::string("ModelDrawer: ") + what + " before PaintSetup");
  return pTex.get();
}

void ModelDrawer::UpdateParameters(glm::vec3 inputPos) {
  PaintableTexture* surface = Surface("UpdateParameters");
  // The token is tested before meshTransform is read, because the painted object may have been
  // destroyed after PaintSetup.
  if (surface == nullptr || meshAlive_.expired()) return;
  // Read on every call: a hat that turns while painted is painted where the finger is.
  surface->UpdateShaderParameters(meshTransform->localToWorldMatrix(), inputPos);
}

void ModelDrawer::ResetBrush() {
  PaintableTexture* surface = Surface("ResetBrush");
  if (surface == nullptr) return;
  // The brush must be moved away even when the painted object is gone, so an identity matrix
  // stands in for its transform.
  glm::mat4 matrix = meshAlive_.expired() ? glm::mat4(1.0f) : meshTransform->localToWorldMatrix();
  surface->UpdateShaderParameters(matrix, OutOfBounds);
}

void ModelDrawer::StartDrawing() {
  if (PaintableTexture* surface = Surface("StartDrawing")) surface->StartDrawing();
}

void ModelDrawer::StopDrawing() {
  // SropDrawing is the method's spelling in PaintableTexture.
  if (PaintableTexture* surface = Surface("StopDrawing")) surface->SropDrawing();
}

void ModelDrawer::ClearWithColor(glm::vec4 color) {
  if (PaintableTexture* surface = Surface("ClearWithColor")) surface->ClearWithColor(color);
}

void ModelDrawer::Dispose() {
  // PaintSetup, OnDestroy and outside callers can all reach this, so it does nothing before the
  // first setup or on a surface already disposed.
  if (pTex != nullptr && !pTex->isDisposed()) pTex->Dispose();
}

}  // namespace ModelDraw::Scripts
