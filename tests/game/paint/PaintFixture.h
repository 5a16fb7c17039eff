// An engine with the null graphics device and a main camera, and a square mesh to paint.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/NullDevice.h"
#include "engine/render/RenderTypes.h"
#include "game/paint/ModelDrawer.h"

namespace paint_testing {

inline std::shared_ptr<engine::Mesh> Square() {
  auto mesh = std::make_shared<engine::Mesh>("Square");
  mesh->vertices = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
  mesh->uv = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  // One winding is enough here, as these tests read counters and recorded state and no pixels.
  mesh->indices = {0, 2, 1, 0, 3, 2};
  mesh->RecalculateNormals();
  mesh->MarkChanged();
  return mesh;
}

// Owns one engine, its graphics and a tagged main camera for the length of a test. Members are
// destroyed in reverse order of declaration, so graphics, which is built on the engine, goes
// before it; keep that order when adding fields.
struct PaintWorld {
  PaintWorld() : engine(MILLINER_SOURCE_DIR "/assets") {
    engine::Log::SetEchoToStderr(false);
    engine::RegisterRenderTypes(engine.types(), engine.resources());
    auto made = std::make_unique<engine::NullDevice>();
    // The raw pointer has to be taken before the move, because the unique_ptr is null afterwards.
    device = made.get();
    graphics = std::make_unique<engine::Graphics>(engine, std::move(made));
    cameraObject = &Make("Main Camera");
    cameraObject->SetTag("MainCamera");
    camera = &cameraObject->AddComponent<engine::Camera>();
  }
  ~PaintWorld() {
    // The destructor body runs before any member is destroyed, so the engine shuts down while
    // graphics and its device still exist.
    engine.Shutdown();
    engine::Log::SetEchoToStderr(true);
  }
  engine::GameObject& Make(const char* name) {
    return engine.CreateObject(name, &engine.scenes().persistentScene());
  }
  // A drawer with authored settings; fields are set before it wakes, as content would.
  ModelDraw::Scripts::ModelDrawer& MakeDrawer() {
    engine::GameObject& object = Make("ModelDrawer");
    object.SetActive(false);
    auto& drawer = object.AddComponent<ModelDraw::Scripts::ModelDrawer>();
    drawer.texSize = ModelDraw::Scripts::TextureSize::Small;
    drawer.brushColor = {0.0f, 1.0f, 0.0f, 1.0f};
    drawer.brushSize = 0.25f;
    drawer.brushHardness = 2.0f;
    drawer.brushFalloff = 0.5f;
    drawer.brushTransparency = 0.75f;
    drawer.clearColor = {1.0f, 1.0f, 1.0f, 1.0f};
    drawer.textureName = "_PaintTex";
    object.SetActive(true);
    return drawer;
  }

  engine::Engine engine;
  // Points into the device handed over to graphics and must not be used after graphics is gone.
  // Tests read its draw and blit counters.
  engine::NullDevice* device = nullptr;
  std::unique_ptr<engine::Graphics> graphics;
  engine::GameObject* cameraObject = nullptr;
  engine::Camera* camera = nullptr;
};

}  // namespace paint_testing
