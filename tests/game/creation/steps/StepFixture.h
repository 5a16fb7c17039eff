// A small world for the step tests: an engine over this folder's assets with tweens,
// animators and the null graphics device, a main camera looking at a flat "Hat" collider
// (a 4 x 4 square at z = 0, facing the camera), the signal hub with recorders, and a fake
// touch input that delivers holds to whoever is subscribed.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "app/base/SignalsController.h"
#include "engine/anim/AnimTypes.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/contexts/ContextTypes.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/NullDevice.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Renderer.h"
#include "engine/tween/TweenManager.h"
#include "game/creation/input/IPlayerInput.h"
#include "game/creation/view/HatView.h"

namespace steps_testing {

// Records subscriptions and hands holds, drags and lifts to the subscribed listeners.
class FakePlayerInput : public VarnelCommon::PlayerInput::IPlayerInput {
 public:
  using Listener = VarnelCommon::PlayerInput::IInputListener;
  // Duplicates are kept: a listener subscribed twice is called twice for each event and needs two
  // Unsubscribe calls.
  void Subscribe(Listener& l) override { listeners.push_back(&l); }
  void Unsubscribe(Listener& l) override {
    // Searches from the back, so the latest subscription goes first. A reverse iterator's base()
    // points one past its element, hence the step forward before erasing: with {A, B, A}, removing
    // A erases index 2 and leaves {A, B}. A listener that is not found is ignored.
    auto it = std::find(listeners.rbegin(), listeners.rend(), &l);
    if (it != listeners.rend()) listeners.erase(std::next(it).base());
  }
  // The steps are expected to subscribe as full listeners. The three narrower overloads mark the
  // test as failed but let it run on, and their Unsubscribe counterparts do nothing.
  void Subscribe(VarnelCommon::PlayerInput::IHoldListener&) override {
    ADD_FAILURE() << "hold-only subscription";
  }
  void Unsubscribe(VarnelCommon::PlayerInput::IHoldListener&) override {}
  void Subscribe(VarnelCommon::PlayerInput::IDragListener&) override {
    ADD_FAILURE() << "drag-only subscription";
  }
  void Unsubscribe(VarnelCommon::PlayerInput::IDragListener&) override {}
  void Subscribe(VarnelCommon::PlayerInput::IInputFinishedListener&) override {
    ADD_FAILURE() << "finish-only subscription";
  }
  void Unsubscribe(VarnelCommon::PlayerInput::IInputFinishedListener&) override {}

  // Compares addresses, so the listener must be the same object that subscribed.
  bool IsSubscribed(const Listener& l) const {
    return std::count(listeners.begin(), listeners.end(), &l) > 0;
  }
  void Hold(glm::vec2 p) {
    // Iterates over a copy because a hold can finish a step, whose controller then unsubscribes
    // during the call and would invalidate the iterators. A listener removed in mid-loop still
    // receives the current event.
    auto copy = listeners;
    for (Listener* l : copy) l->OnInputHold(p);
  }
  void Drag(glm::vec2 d) {
    auto copy = listeners;
    for (Listener* l : copy) l->OnInputDrag(d);
  }
  void Lift() {
    auto copy = listeners;
    for (Listener* l : copy) l->OnInputFinished();
  }

  // Not owned: a listener has to unsubscribe before it is destroyed if more input follows.
  std::vector<Listener*> listeners;
};

// The square reaches `half` to each side of the origin, so 2 gives the 4 x 4 hat. The texture
// coordinates span 0 to 1 across it, with the world origin at (0.5, 0.5).
inline std::shared_ptr<engine::Mesh> SquareMesh(float half) {
  auto mesh = std::make_shared<engine::Mesh>("Square");
  mesh->vertices = {{-half, -half, 0.0f}, {half, -half, 0.0f}, {half, half, 0.0f}, {-half, half, 0.0f}};
  mesh->uv = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  mesh->indices = {0, 2, 1, 0, 3, 2, 0, 1, 2, 0, 2, 3};   // both sides, so the winding does not matter
  mesh->normals.assign(4, glm::vec3(0.0f, 0.0f, -1.0f));  // towards the camera
  mesh->MarkChanged();
  return mesh;
}

struct StepWorld {
  // The asset path is joined from string literals, so the build must define MILLINER_SOURCE_DIR as
  // one.
  StepWorld() : engine(MILLINER_SOURCE_DIR "/tests/game/creation/steps/assets") {
    engine::Log::SetEchoToStderr(false);
    // Types are registered before the first component is added or asset loaded.
    engine::anim::RegisterAnimTypes(engine.types());
    engine::RegisterRenderTypes(engine.types(), engine.resources());
    engine::contexts::RegisterContextTypes(engine.types());
    engine.SetTweens(&tweens);
    // The tweens advance only through this hook, so nothing animates until a test runs frames. The
    // lambda keeps `this`, which holds good because the unique_ptr members and the declared
    // destructor rule out copying and moving the world.
    engine.onTweens.Add(
        [this] { tweens.Update(engine.time().deltaTime(), engine.time().unscaledDeltaTime()); });
    animators = std::make_unique<engine::anim::AnimatorSystem>(engine);
    graphics = std::make_unique<engine::Graphics>(engine, std::make_unique<engine::NullDevice>());
    // A fixed square screen makes the points from ScreenOf the same on any machine.
    engine.input().SetScreenSize({1000, 1000});

    engine::GameObject& cameraObject = Make("Main Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.transform().SetPosition({0.0f, 0.0f, -10.0f});
    camera = &cameraObject.AddComponent<engine::Camera>();

    engine::GameObject& hatObject = Make("Hat");
    // Tools accept a hit only on an object with this tag; the miss cases remove it to prove that.
    hatObject.SetTag("Hat");
    hatMesh = SquareMesh(2.0f);
    collider = &hatObject.AddComponent<engine::MeshCollider>();
    collider->sharedMesh = hatMesh;
    hat = &hatObject;
  }
  // The engine shuts down while the animator system, the graphics and the tweens still exist. Log
  // echo is a static setting, so it is turned back on for tests that follow in the same process.
  ~StepWorld() {
    engine.Shutdown();
    engine::Log::SetEchoToStderr(true);
  }

  engine::GameObject& Make(const char* name, engine::Transform* parent = nullptr) {
    engine::GameObject& object = engine.CreateObject(name, &engine.scenes().persistentScene());
    if (parent != nullptr) object.transform().SetParent(parent, false);
    return object;
  }

  // The screen point over a world point.
  glm::vec2 ScreenOf(glm::vec3 world) const { return glm::vec2(camera->WorldToScreenPoint(world)); }
  // Depth is dropped to 0, as only the screen x and y matter to the views that take a vec3.
  glm::vec3 ScreenOf3(glm::vec3 world) const { return glm::vec3(ScreenOf(world), 0.0f); }
  // A screen point where no collider is.
  glm::vec3 Nowhere() const { return ScreenOf3({40.0f, 40.0f, 0.0f}); }

  void Frames(int n, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < n; ++i) engine.Frame(dt, {});
  }
  // Frames until `seconds` of game time have passed.
  void Seconds(float seconds, float dt = 1.0f / 60.0f) {
    // Rounds up to whole frames, yet a result that is exact but for float error gets no extra one:
    // 1.05 s at 60 per second is 63 frames, 0.31 s is 18.6 and becomes 19.
    Frames(static_cast<int>(seconds / dt + 0.999f), dt);
  }

  // Separate from the constructor, so tests of the tools alone get a hat without an animator. The
  // controller comes from the test assets.
  engine::anim::Animator& AddHatAnimator() {
    auto& animator = hat->AddComponent<engine::anim::Animator>();
    animator.SetController(&engine.resources().Load<engine::anim::AnimatorController>("StepHat"));
    return animator;
  }

  // Declared before the engine, so it is destroyed after it and outlives the hook and the pointer
  // given to the engine.
  engine::tween::TweenManager tweens;
  engine::Engine engine;
  std::unique_ptr<engine::anim::AnimatorSystem> animators;
  std::unique_ptr<engine::Graphics> graphics;
  // These three point to objects that the engine owns and are not to be used after its shutdown.
  engine::Camera* camera = nullptr;
  engine::GameObject* hat = nullptr;
  engine::MeshCollider* collider = nullptr;
  std::shared_ptr<engine::Mesh> hatMesh;
};

// Records what the step controllers raise on the hub.
struct SignalRecorder {
  // Both lambdas keep `this`, so a recorder must stay at its address for as long as the hub can
  // raise signals.
  explicit SignalRecorder(Game::Controllers::SignalsController& hub) {
    hub.onStepProgressUpdate.Add([this](float p) { progress.push_back(p); });
    hub.onFinishStep.Add([this] { ++finished; });
  }
  std::vector<float> progress;
  int finished = 0;
};

}  // namespace steps_testing
