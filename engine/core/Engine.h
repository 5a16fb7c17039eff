// One running game: time, input, scenes and their objects, resources, routines, and the
// frame that drives them all in a fixed order. The platform backend owns the loop and
// calls Frame() once per frame; nothing here blocks. Other modules (contexts, tweens,
// animators, rendering) hook into the frame through the phase events.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Event.h"
#include "engine/core/Fwd.h"
#include "engine/core/Time.h"
#include "engine/core/UtcClock.h"
#include "engine/input/Input.h"

namespace engine {

class DataFolder;
class Graphics;
class RoutineScheduler;
namespace tween {
class TweenManager;
}
namespace detail {
class EngineLifecycle;
}

// What the platform reports between frames.
struct PlatformEvent {
  enum class Kind { Quit, Focus, Pause, PointerDown, PointerMove, PointerUp, KeyDown, KeyUp, Resize };
  Kind kind = Kind::Quit;
  bool flag = false;         // Focus: has focus; Pause: is paused
  int pointerId = 0;         // 0 is the mouse or the first finger
  glm::vec2 position{0.0f};  // screen pixels, origin bottom-left
  int key = 0;               // Key: engine::Key value
  glm::ivec2 size{0};        // Resize
};

class Engine {
 public:
  explicit Engine(std::string assetRoot);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  Time& time() { return time_; }
  // The UTC date and time the game sees; advanced by every frame's unscaled time.
  UtcClock& clock() { return clock_; }
  Input& input() { return input_; }
  SceneManager& scenes() { return *scenes_; }
  Resources& resources() { return *resources_; }
  TypeRegistry& types() { return *types_; }
  RoutineScheduler& routines() { return *routines_; }
  // Services of other modules. Each throws std::logic_error naming the service when it
  // was never set (or has gone); ask hasX() first where running without it is fine.
  tween::TweenManager& tweens();
  DataFolder& dataFolder();
  Graphics& graphics();

  // Services provided by other modules, set before the first frame.
  void SetTweens(tween::TweenManager* tweens) { tweens_ = tweens; }
  void SetDataFolder(DataFolder* folder) { dataFolder_ = folder; }
  bool hasTweens() const { return tweens_ != nullptr; }
  bool hasDataFolder() const { return dataFolder_ != nullptr; }
  // Set by the rendering service when it is created (and cleared when it goes).
  void SetGraphics(Graphics* graphics) { graphics_ = graphics; }
  bool hasGraphics() const { return graphics_ != nullptr; }

  // A new active root object in `scene` (the first loaded scene when null).
  GameObject& CreateObject(const std::string& name, Scene* scene = nullptr, bool isRect = false);
  // Copies a template under `parent` (a root of the active scene when null).
  GameObject& Instantiate(const Template& source, Transform* parent = nullptr);
  GameObject& Instantiate(const Template& source, glm::vec3 position, glm::quat rotation,
                          Transform* parent = nullptr);
  // Copies a template into `scene` (or under `parent`), calling `beforeActivate` on the new
  // root before any of its components wakes up (dependency injection needs that moment).
  GameObject& InstantiateInto(const Template& source, Scene* scene, Transform* parent,
                              const std::function<void(GameObject&)>& beforeActivate);
  // Destroys at the end of this frame, or `delay` scaled seconds later.
  void Destroy(GameObject& object, float delay = 0.0f);
  // Moves a root object (and its subtree) into the scene that survives loads.
  void DontDestroyOnLoad(GameObject& object);

  // Runs one frame that lasted `unscaledSeconds`, after applying the platform's events.
  void Frame(float unscaledSeconds, const std::vector<PlatformEvent>& events);
  std::int64_t frameIndex() const { return time_.frameCount(); }

  // Asked by the game (or a signal) to end the application at the end of this frame.
  void RequestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }
  // Application end: disposes every scene and the objects in them. Idempotent.
  void Shutdown();

  // Frame phases for other modules, raised in this order within Frame().
  Event<> onFixedTick;  // after every FixedUpdate step
  Event<> onInput;      // before Update of components: UI pointer events are dispatched here
  Event<> onTick;       // after Update of components
  Event<> onTweens;
  Event<> onAnimators;
  Event<> onLateTick;  // after LateUpdate of components
  Event<> onRender;
  Event<bool> onApplicationFocus;
  Event<bool> onApplicationPause;
  Event<> onShutdown;  // before the scenes are torn down at application end

 private:
  // Lifecycle bookkeeping for objects and components, reached by the core's object model
  // through detail::EngineLifecycle.
  friend class detail::EngineLifecycle;
  void RegisterComponent(Component& component);
  void Awaken(Component& component);
  void EnableComponent(Component& component);
  void DisableComponent(Component& component);
  void DestroyNow(GameObject& object);
  Scene* DefaultScene();
  void AttachRoot(GameObject& object, Scene* scene);
  void DetachRoot(GameObject& object);

  void ApplyEvents(const std::vector<PlatformEvent>& events);
  void RunStarts();
  void ProcessDestroys(bool all);

  Time time_;
  UtcClock clock_;
  Input input_;
  std::unique_ptr<TypeRegistry> types_;
  std::unique_ptr<Resources> resources_;
  std::unique_ptr<RoutineScheduler> routines_;
  std::unique_ptr<SceneManager> scenes_;
  tween::TweenManager* tweens_ = nullptr;
  DataFolder* dataFolder_ = nullptr;
  Graphics* graphics_ = nullptr;

  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Component*> components_;  // live components in creation order
  std::vector<Component*> pendingStart_;
  struct PendingDestroy {
    GameObject* object;
    double at;  // scaled time
  };
  std::vector<PendingDestroy> pendingDestroy_;
  float fixedAccumulator_ = 0.0f;
  bool quitRequested_ = false;
  bool shutDown_ = false;
};

}  // namespace engine
