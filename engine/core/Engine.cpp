/*
 * Owns the scene objects and drives them from creation through each frame to destruction. Creating
 * an object puts it in a scene's root list, and registering a component queues its Start and, in a
 * loaded scene, wakes it at once. Frame applies input, then runs fixed steps, starts, updates,
 * routines, animation, late updates and rendering in a set order, and carries out due destructions
 * last. Hooks and phase events run behind a catch, so a failing script costs a log line. Shutdown
 * tears everything down once, and the destructor calls it too.
 */
#include "engine/core/Engine.h"

#include <cxxabi.h>
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/async/RoutineScheduler.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectBuilder.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/core/Trace.h"
#include "engine/core/TypeRegistry.h"

namespace engine {
namespace {

// Upper bound on the catch-up work of one slow frame; Frame drops the time left over when it is
// reached.
constexpr int kMaxFixedStepsPerFrame = 8;

std::string TypeNameOf(const Component& c, TypeRegistry& types) {
  if (const ComponentType* t = types.FindComponent(std::type_index(typeid(c)))) return t->name;
  int status = 0;
  char* demangled = abi::__cxa_demangle(typeid(c).name(), nullptr, nullptr, &status);
  std::string name = status == 0 && demangled != nullptr ? demangled : typeid(c).name();
  // __cxa_demangle returns a malloc'd buffer that the caller must release with free, which accepts
  // null when demangling failed.
  std::free(demangled);
  return name;
}

}  // namespace

Engine::Engine(std::string assetRoot)
    : types_(std::make_unique<TypeRegistry>()),
      resources_(std::make_unique<Resources>(std::move(assetRoot), *types_)),
      routines_(std::make_unique<RoutineScheduler>([](std::string_view text) { Log::Error(text); })),
      scenes_(std::make_unique<SceneManager>(*this)) {
  // The clock captures this engine, so the destructor has to clear it. A negative frame count is
  // reported as 0.
  Trace::SetClock([this] {
    return Trace::Clock{std::max<std::int64_t>(0, time_.frameCount()), time_.time()};
  });
}

Engine::~Engine() {
  // Runs while every member still exists, because OnDisable and OnDestroy hooks may reach the
  // engine's services.
  Shutdown();
  Trace::SetClock(nullptr);
}

// Runs one lifecycle hook; an exception becomes an error line naming the component, as
// one failing script must not stop the frame for everyone else.
template <class Fn>
static void Guarded(Engine& engine, Component& c, const char* hook, Fn&& fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    Log::Error(TypeNameOf(c, engine.types()) + "." + hook + " on '" + c.name() + "': " + e.what());
  }
}

tween::TweenManager& Engine::tweens() {
  // The service is set from outside after construction, so using it too early throws a clear error
  // instead of returning a reference to nothing.
  if (tweens_ == nullptr)
    throw std::logic_error("the engine has no tween manager: SetTweens() was not called");
  return *tweens_;
}

DataFolder& Engine::dataFolder() {
  if (dataFolder_ == nullptr)
    throw std::logic_error("the engine has no data folder: SetDataFolder() was not called");
  return *dataFolder_;
}

Graphics& Engine::graphics() {
  if (graphics_ == nullptr)
    throw std::logic_error(
        "the engine has no rendering service: no Graphics was created for it, or it has gone");
  return *graphics_;
}

Scene* Engine::DefaultScene() {
  Scene* active = scenes_->activeScene();
  // Falls back to the persistent scene, so callers get a usable scene even before one is active.
  return active != nullptr ? active : &scenes_->persistentScene();
}

GameObject& Engine::CreateObject(const std::string& name, Scene* scene, bool isRect) {
  // Each object sits behind its own unique_ptr, so references to it stay valid when the vector
  // grows.
  objects_.push_back(std::make_unique<GameObject>(*this, name, isRect));
  GameObject& object = *objects_.back();
  AttachRoot(object, scene != nullptr ? scene : DefaultScene());
  return object;
}

void Engine::AttachRoot(GameObject& object, Scene* scene) {
  if (scene == nullptr) scene = DefaultScene();
  // Only the new scene's list is touched. An object listed in another scene must go through
  // DetachRoot first, or both scenes would list it. The search below keeps a repeated call from
  // listing it twice.
  object.rootScene_ = scene;
  if (std::find(scene->roots_.begin(), scene->roots_.end(), &object) == scene->roots_.end())
    scene->roots_.push_back(&object);
}

void Engine::DetachRoot(GameObject& object) {
  // Takes the object off the list but leaves rootScene_ as it was; AttachRoot sets the new one.
  if (object.rootScene_ != nullptr) std::erase(object.rootScene_->roots_, &object);
}

GameObject& Engine::InstantiateInto(const Template& source, Scene* scene, Transform* parent,
                                    const std::function<void(GameObject&)>& beforeActivate) {
  // A parent decides the scene, whatever the caller passed, as a child belongs to the scene of its
  // tree.
  if (parent != nullptr) scene = parent->gameObject().scene();
  if (scene == nullptr) scene = DefaultScene();
  ReadContext ctx(source.file(), resources_.get());
  // Built while detached from any loaded scene, so nothing wakes up before `beforeActivate`.
  Scene staging(scene->name());
  std::vector<GameObject*> created = BuildObjects(*this, source.objects(), ctx, &staging, nullptr);
  GameObject& root = *created.front();
  DetachRoot(root);
  for (GameObject* extra : staging.roots_) DestroyNow(*extra);  // only the first object is the root
  // Placed first (so a pose given in world space lands right), woken last.
  if (parent != nullptr) {
    root.rootScene_ = &staging;
    root.transform().SetParent(parent, false);
  } else {
    AttachRoot(root, scene);
  }
  try {
    if (beforeActivate) beforeActivate(root);
  } catch (...) {
    // The copy never woke, so it is removed whole before the error goes on to the caller.
    // FromTemplateCopy relies on this when the template lacks the wanted component.
    DestroyNow(root);
    throw;
  }
  // A copy that is inactive itself or sits under an inactive parent is returned without being
  // woken.
  if (root.activeInHierarchy()) root.PropagateActivation();
  return root;
}

GameObject& Engine::Instantiate(const Template& source, Transform* parent) {
  return InstantiateInto(source, nullptr, parent, nullptr);
}

GameObject& Engine::Instantiate(const Template& source, glm::vec3 position, glm::quat rotation,
                                Transform* parent) {
  // The pose is set in the callback, before activation, so Awake and OnEnable already see the
  // final position.
  return InstantiateInto(source, nullptr, parent, [&](GameObject& root) {
    root.transform().SetPosition(position);
    root.transform().SetRotation(rotation);
  });
}

void Engine::Destroy(GameObject& object, float delay) {
  if (object.destroyed_) return;
  // Only queues the request; ProcessDestroys acts on it at the end of a frame. At time 10 a delay
  // of 2 is due from time 12, while a zero or negative delay is due at the end of the current
  // frame.
  pendingDestroy_.push_back({&object, time_.time() + std::max(0.0f, delay)});
}

void Engine::DontDestroyOnLoad(GameObject& object) {
  // Scenes list only roots, so the whole tree moves: a call on a child also keeps its root and
  // siblings.
  Transform& root = object.transform().root();
  DetachRoot(root.gameObject());
  AttachRoot(root.gameObject(), &scenes_->persistentScene());
}

void Engine::RegisterComponent(Component& component) {
  components_.push_back(&component);
  // Passive components never enter this queue, so started_ stays false and the Update, LateUpdate
  // and FixedUpdate loops pass them over.
  if (!component.IsPassive()) pendingStart_.push_back(&component);
  // A component added to a live, active object joins its lifecycle at once.
  GameObject& object = component.gameObject();
  Scene* scene = object.scene();
  if (scene != nullptr && scene->isLoaded() && object.activeInHierarchy()) {
    Awaken(component);
    if (component.enabled()) EnableComponent(component);
  }
}

void Engine::Awaken(Component& c) {
  if (c.awoken_ || c.destroyed_) return;
  // Set before the hook, so a nested call cannot run Awake twice and an Awake that throws is not
  // tried again.
  c.awoken_ = true;
  Guarded(*this, c, "Awake", [&] { c.Awake(); });
}

void Engine::EnableComponent(Component& c) {
  // Keeps OnEnable and OnDisable in strict pairs, and OnEnable from ever running before Awake.
  if (c.enabledCalled_ || c.destroyed_ || !c.awoken_) return;
  c.enabledCalled_ = true;
  Guarded(*this, c, "OnEnable", [&] { c.OnEnable(); });
}

void Engine::DisableComponent(Component& c) {
  // Routines stop even when OnEnable never ran; only the hook below depends on that.
  routines_->StopAll(&c);
  if (!c.enabledCalled_) return;
  c.enabledCalled_ = false;
  Guarded(*this, c, "OnDisable", [&] { c.OnDisable(); });
}

void Engine::DestroyNow(GameObject& object) {
  if (object.destroyed_) return;
  // Children first, so that every OnDestroy still sees its parent.
  std::vector<Transform*> children = object.transform().children();
  for (auto it = children.rbegin(); it != children.rend(); ++it) DestroyNow((*it)->gameObject());
  // Set before the hooks, so a Destroy or DestroyNow of this object from inside one of them
  // returns at once.
  object.destroyed_ = true;
  for (auto& c : object.components_) {
    DisableComponent(*c);
    if (c->awoken_) Guarded(*this, *c, "OnDestroy", [&] { c->OnDestroy(); });
    c->destroyed_ = true;
    // Stops anything that OnDisable or OnDestroy started, since the component still counted as
    // alive while they ran.
    routines_->StopAll(c.get());
  }
  // A second pass, so the lists are cleaned only after every component of the object has had its
  // hooks. They hold raw pointers that would dangle once the object is freed.
  for (auto& c : object.components_) {
    std::erase(components_, c.get());
    std::erase(pendingStart_, c.get());
  }
  if (object.transform().parent() == nullptr) DetachRoot(object);
  object.transform().DetachFromParent();
  // Drops waiting requests for this object, so ProcessDestroys cannot reach it after it is freed.
  std::erase_if(pendingDestroy_, [&](const PendingDestroy& p) { return p.object == &object; });
  auto it = std::find_if(objects_.begin(), objects_.end(), [&](const auto& o) { return o.get() == &object; });
  // Frees the object and its components, so this has to stay the last step; `object` is no longer
  // valid after it.
  if (it != objects_.end()) objects_.erase(it);
}

void Engine::ApplyEvents(const std::vector<PlatformEvent>& events) {
  // Opens the new input frame before any event is applied, so that this frame's events count
  // towards it.
  input_.BeginFrame();
  for (const PlatformEvent& e : events) {
    switch (e.kind) {
      case PlatformEvent::Kind::Quit:
        RequestQuit();
        break;
      case PlatformEvent::Kind::Focus:
      case PlatformEvent::Kind::Pause: {
        bool focus = e.kind == PlatformEvent::Kind::Focus;
        // Iterates over a copy, since a hook may add components and so reallocate components_.
        std::vector<Component*> list = components_;
        for (Component* c : list) {
          if (c->destroyed_ || !c->isActiveAndEnabled()) continue;
          if (focus)
            Guarded(*this, *c, "OnApplicationFocus", [&] { c->OnApplicationFocus(e.flag); });
          else
            Guarded(*this, *c, "OnApplicationPause", [&] { c->OnApplicationPause(e.flag); });
        }
        // The application-wide listeners are told after the components, and a throwing one does
        // not stop the remaining events.
        try {
          if (focus)
            onApplicationFocus.Invoke(e.flag);
          else
            onApplicationPause.Invoke(e.flag);
        } catch (const std::exception& ex) {
          Log::Error(std::string("application ") + (focus ? "focus" : "pause") + " handler: " + ex.what());
        }
        break;
      }
      case PlatformEvent::Kind::PointerDown:
        input_.PointerDown(e.pointerId, e.position);
        break;
      case PlatformEvent::Kind::PointerMove:
        input_.PointerMove(e.pointerId, e.position);
        break;
      case PlatformEvent::Kind::PointerUp:
        input_.PointerUp(e.pointerId, e.position);
        break;
      case PlatformEvent::Kind::KeyDown:
        input_.KeyDown(e.key);
        break;
      case PlatformEvent::Kind::KeyUp:
        input_.KeyUp(e.key);
        break;
      case PlatformEvent::Kind::Resize:
        input_.SetScreenSize(e.size);
        break;
    }
  }
}

void Engine::RunStarts() {
  // Works on a copy, as the loop erases from the queue and a Start may add to it. Components added
  // meanwhile wait for the next call.
  std::vector<Component*> list = pendingStart_;
  for (Component* c : list) {
    // Skipped components stay queued and are tried again each frame until they are awake, active
    // and enabled.
    if (c->destroyed_ || !c->awoken_ || !c->isActiveAndEnabled()) continue;
    // Dequeued and marked before the hook, so Start runs once even if it throws.
    std::erase(pendingStart_, c);
    c->started_ = true;
    Guarded(*this, *c, "Start", [&] { c->Start(); });
  }
}

// Raises a frame-phase event; a throwing listener is an error line, the frame goes on.
static void RaisePhase(Event<>& phase, const char* name) {
  try {
    phase.Invoke();
  } catch (const std::exception& e) {
    Log::Error(std::string(name) + ": " + e.what());
  }
}

void Engine::Frame(float unscaledSeconds, const std::vector<PlatformEvent>& events) {
  if (shutDown_) return;
  // A frame time that is not a number of seconds (nan, infinity) counts as no time at all:
  // it would otherwise reach the clock, the fixed steps and every animator and tween.
  if (!std::isfinite(unscaledSeconds)) unscaledSeconds = 0.0f;
  ApplyEvents(events);
  time_.BeginFrame(unscaledSeconds);
  clock_.Advance(unscaledSeconds);  // the wall time that passed, even when the game's frame is clamped
  routines_->BeginFrame();
  // Scene changes are handled here, before any component loop of this frame begins.
  scenes_->ProcessRequests();

  fixedAccumulator_ += time_.deltaTime();
  int steps = 0;
  // Spends the frame's time in equal steps and carries the rest over. With a fixed step of 0.02
  // and a delta of 0.05, two steps run and about 0.01 waits for the next frame.
  while (fixedAccumulator_ >= time_.fixedDeltaTime() && steps < kMaxFixedStepsPerFrame) {
    fixedAccumulator_ -= time_.fixedDeltaTime();
    ++steps;
    std::vector<Component*> list = components_;
    for (Component* c : list)
      if (c->started_ && !c->destroyed_ && c->isActiveAndEnabled())
        Guarded(*this, *c, "FixedUpdate", [&] { c->FixedUpdate(); });
    RaisePhase(onFixedTick, "fixed tick");
  }
  // With a fixed step of 0.02 and 0.3 accumulated, eight steps use 0.16 and the remaining 0.14 is
  // discarded. Kept, it would force extra steps on the following frames.
  if (steps == kMaxFixedStepsPerFrame) fixedAccumulator_ = 0.0f;  // do not spiral after a stall

  RaisePhase(onInput, "input");
  // Comes just before the update loop, so a component gets its first Update in the frame it
  // starts, but its first FixedUpdate no earlier than the next frame.
  RunStarts();
  {
    std::vector<Component*> list = components_;
    for (Component* c : list)
      if (c->started_ && !c->destroyed_ && c->isActiveAndEnabled())
        Guarded(*this, *c, "Update", [&] { c->Update(); });
  }
  RaisePhase(onTick, "tick");
  // Routines resume after every Update and before tweens and animators, so what they change is in
  // place when those phases run.
  routines_->Tick(time_.deltaTime(), time_.unscaledDeltaTime());
  RaisePhase(onTweens, "tweens");
  RaisePhase(onAnimators, "animators");
  {
    // Runs after routines, tweens and animators, so LateUpdate sees the state they left for this
    // frame.
    std::vector<Component*> list = components_;
    for (Component* c : list)
      if (c->started_ && !c->destroyed_ && c->isActiveAndEnabled())
        Guarded(*this, *c, "LateUpdate", [&] { c->LateUpdate(); });
  }
  RaisePhase(onLateTick, "late tick");
  RaisePhase(onRender, "render");
  // Comes after rendering, so an object destroyed during this frame is still there for its render
  // phase.
  ProcessDestroys(false);
}

void Engine::ProcessDestroys(bool all) {
  // The due entries are copied out first, because DestroyNow removes entries from pendingDestroy_.
  std::vector<PendingDestroy> due;
  for (const PendingDestroy& p : pendingDestroy_)
    if (all || p.at <= time_.time()) due.push_back(p);
  for (const PendingDestroy& p : due) {
    // Looks again before each destruction, comparing pointers without following them. If a parent
    // and its child are both due, destroying the parent frees the child and drops its entry, so
    // the child's turn is skipped. A twice-queued object is handled the same way.
    auto still = std::find_if(pendingDestroy_.begin(), pendingDestroy_.end(),
                              [&](const PendingDestroy& q) { return q.object == p.object; });
    if (still != pendingDestroy_.end()) DestroyNow(*p.object);
  }
}

void Engine::Shutdown() {
  if (shutDown_) return;
  // Set first, so a nested call or the later one from the destructor does nothing, and Frame does
  // nothing from here on.
  shutDown_ = true;
  // Listeners are told while the scenes and their objects still exist. The scenes unload next, and
  // the loop after that destroys whatever is left, newest first, each DestroyNow shrinking
  // objects_ until it is empty.
  RaisePhase(onShutdown, "shutdown");
  scenes_->UnloadAll();
  while (!objects_.empty()) DestroyNow(*objects_.back());
}

}  // namespace engine
