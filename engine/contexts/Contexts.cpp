/*
 * Gives the project and each scene with a SceneContext marker a dependency injection context, and
 * drives those contexts from the engine's events. StartProject must run before such a scene is
 * built. A scene's context is created, installed and injected when the scene is built, started
 * when it is loaded, ticked with the engine and disposed when it unloads. A parent must exist
 * before its child is created, so scenes_ holds parents ahead of children, and walking it
 * backwards disposes children first.
 */
#include "engine/contexts/Contexts.h"

#include <algorithm>

#include "engine/async/RoutineScheduler.h"
#include "engine/contexts/SceneBindings.h"
#include "engine/contexts/SceneContext.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/DataFolder.h"
#include "engine/tween/TweenManager.h"

namespace engine::contexts {

void InjectTree(GameObject& root, di::Context& context) {
  TypeRegistry& types = root.engine().types();
  for (Component* c : root.GetComponentsInChildren<Component>(true)) {
    const Component& ref = *c;
    // typeid on a reference to a polymorphic object gives its actual class, so the lookup finds
    // the entry of the derived component. Components that are unregistered or have no injector are
    // passed over.
    const ComponentType* type = types.FindComponent(std::type_index(typeid(ref)));
    if (type != nullptr && type->injector) type->injector(*c, &context);
  }
}

struct Contexts::SceneEntry {
  Scene* scene = nullptr;
  std::unique_ptr<di::Context> context;
};

namespace {

// Left unscoped so that the values convert to the int TickAll takes.
enum TickKind { kTick, kLateTick, kFixedTick };

void InstallFrom(SceneContext& marker, di::Context& context) {
  for (MonoInstaller* installer : marker.installers)
    if (installer != nullptr) context.Install(*installer);
}

}  // namespace

Contexts::Contexts(Engine& engine) : engine_(engine) {
  SceneManager& scenes = engine.scenes();
  // The destructor removes these handlers by index, so the order here must match the order there.
  handlers_.push_back(scenes.onSceneBuilt.Add([this](Scene& s) { OnSceneBuilt(s); }));
  handlers_.push_back(scenes.onSceneLoaded.Add([this](Scene& s) { OnSceneLoaded(s); }));
  handlers_.push_back(scenes.onSceneUnloading.Add([this](Scene& s) { OnSceneUnloading(s); }));
  handlers_.push_back(engine.onTick.Add([this] { TickAll(kTick); }));
  handlers_.push_back(engine.onLateTick.Add([this] { TickAll(kLateTick); }));
  handlers_.push_back(engine.onFixedTick.Add([this] { TickAll(kFixedTick); }));
}

Contexts::~Contexts() {
  SceneManager& scenes = engine_.scenes();
  scenes.onSceneBuilt.Remove(handlers_[0]);
  scenes.onSceneLoaded.Remove(handlers_[1]);
  scenes.onSceneUnloading.Remove(handlers_[2]);
  engine_.onTick.Remove(handlers_[3]);
  engine_.onLateTick.Remove(handlers_[4]);
  engine_.onFixedTick.Remove(handlers_[5]);
  // Scene contexts first, then the project-wide one.
  for (auto it = scenes_.rbegin(); it != scenes_.rend(); ++it) (*it)->context->Dispose();
  scenes_.clear();
  if (project_) project_->Dispose();
}

// Builds the project-wide context in a fixed order: engine services, the caller's bindings, the
// installers of the optional ProjectContext template, injection of that template's objects, then
// Start. Each step may rely on what the earlier ones bound.
void Contexts::StartProject(const std::function<void(di::Context&)>& addBindings) {
  project_ = std::make_unique<di::Context>("Project");
  di::Context& c = *project_;
  c.Bind<Engine>().FromInstance(engine_);
  c.Bind<Time>().FromInstance(engine_.time());
  c.Bind<UtcClock>().FromInstance(engine_.clock());
  c.Bind<Input>().FromInstance(engine_.input());
  c.Bind<Resources>().FromInstance(engine_.resources());
  c.Bind<SceneManager>().FromInstance(engine_.scenes());
  c.Bind<RoutineScheduler>().FromInstance(engine_.routines());
  c.Bind<Scene>().FromInstance(engine_.scenes().persistentScene());
  c.Bind<Contexts>().FromInstance(*this);
  // Tweens and the data folder are optional in an engine; without them the type stays unbound
  // here.
  if (engine_.hasTweens()) c.Bind<tween::TweenManager>().FromInstance(engine_.tweens());
  if (engine_.hasDataFolder()) c.Bind<DataFolder>().FromInstance(engine_.dataFolder());
  if (addBindings) addBindings(c);
  if (engine_.resources().Exists("ProjectContext")) {
    TemplateRef source = engine_.resources().LoadTemplate("ProjectContext");
    engine_.InstantiateInto(*source, &engine_.scenes().persistentScene(), nullptr, [&](GameObject& root) {
      auto* marker = root.GetComponentInChildren<SceneContext>(true);
      if (marker == nullptr) throw ContentError(source->file() + ": objects: no SceneContext component");
      // Installing comes before injecting because the template's own components may ask for what
      // its installers bind.
      InstallFrom(*marker, c);
      InjectTree(root, c);
    });
  }
  c.Start();
}

di::Context* Contexts::ForScene(const Scene& scene) const {
  // Scenes are matched by address, not by name. Null means the scene has no context, which callers
  // treat as a normal case.
  for (const auto& entry : scenes_)
    if (entry->scene == &scene) return entry->context.get();
  return nullptr;
}

void Contexts::OnSceneBuilt(Scene& scene) {
  SceneContext* marker = scene.FindFirst<SceneContext>();
  if (marker == nullptr) return;  // a scene without dependencies
  if (!project_)
    throw std::logic_error("the project-wide context must start before scene '" + scene.name() + "'");
  // The project context is the default parent. A marker that names a parent scene replaces it, and
  // the result is the same error whether that scene is not loaded or has no context of its own.
  di::Context* parent = project_.get();
  if (!marker->parentScene.empty()) {
    Scene* parentScene = engine_.scenes().GetSceneByName(marker->parentScene);
    parent = parentScene != nullptr ? ForScene(*parentScene) : nullptr;
    if (parent == nullptr)
      throw di::MissingBindingError("scene '" + scene.name() + "' needs the context of scene '" +
                                    marker->parentScene + "', which is not loaded");
  }
  auto entry = std::make_unique<SceneEntry>();
  entry->scene = &scene;
  entry->context = std::make_unique<di::Context>(scene.name(), *parent);
  di::Context& c = *entry->context;
  try {
    c.Bind<Scene>().FromInstance(scene);
    // Objects that bindings create while installing are injected by their creation
    // methods; only the scene's own objects are injected here, each once.
    std::vector<GameObject*> authored = scene.rootObjects();
    // The roots were copied before this call, so objects the installers add to the scene are not
    // in the list and are not injected a second time.
    InstallFrom(*marker, c);
    for (GameObject* root : authored) InjectTree(*root, c);
  } catch (...) {
    // The entry joins scenes_ only after installing and injecting succeed. On failure the context
    // is disposed here and the exception goes on to the caller, so no half-built context can be
    // started or ticked.
    c.Dispose();
    throw;
  }
  scenes_.push_back(std::move(entry));
}

void Contexts::OnSceneLoaded(Scene& scene) {
  // Starting waits for the loaded event, after OnSceneBuilt has finished all bindings and
  // injection for the scene.
  if (di::Context* c = ForScene(scene)) c->Start();
}

void Contexts::OnSceneUnloading(Scene& scene) {
  if (&scene == &engine_.scenes().persistentScene()) {
    // Application end: the scene contexts are gone by now; the project-wide one goes last.
    // Its disposables run now, while the persistent scene's objects are still there; what it
    // owns lives on until this goes, because those objects may use it while they are destroyed.
    if (project_) project_->Dispose(di::Context::Release::WithContext);
    return;
  }
  auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](const auto& e) { return e->scene == &scene; });
  // Scenes without a marker never got an entry, so there is nothing to dispose.
  if (it == scenes_.end()) return;
  di::Context* leaving = (*it)->context.get();
  // A child scene's context cannot outlive its parent's: dispose those first, newest first.
  for (auto child = scenes_.rbegin(); child != scenes_.rend(); ++child) {
    di::Context* c = (*child)->context.get();
    bool isDescendant = false;
    // Walks up the parent chain, so indirect descendants are found too. If B's parent is A and C's
    // parent is B, unloading A disposes C, then B, then A.
    for (di::Context* p = c->Parent(); p != nullptr && !isDescendant; p = p->Parent())
      isDescendant = p == leaving;
    if (!isDescendant || c->IsDisposed()) continue;
    Log::Error("scene '" + scene.name() + "' is unloaded before scene '" + (*child)->scene->name() +
               "', whose context depends on it; that context is disposed now");
    c->Dispose();
  }
  leaving->Dispose();
  // Entries are erased together at the end, because erasing inside the loop would invalidate its
  // iterators and could free a context that a later parent walk still passes through.
  std::erase_if(scenes_, [&](const auto& e) { return e->context->IsDisposed(); });
}

void Contexts::TickAll(int kind) {
  std::vector<di::Context*> order;
  // The project context ticks first, then the scene contexts in the order they were built. A
  // context that was built but not yet started is left out.
  if (project_ && project_->IsStarted() && !project_->IsDisposed()) order.push_back(project_.get());
  for (const auto& e : scenes_)
    if (e->context->IsStarted() && !e->context->IsDisposed()) order.push_back(e->context.get());
  for (di::Context* c : order) {
    // The try is inside the loop so that one context's failure is logged under its name and the
    // others still get their tick. Only exceptions derived from std::exception are held back here.
    try {
      if (kind == kTick)
        c->Tick();
      else if (kind == kLateTick)
        c->LateTick();
      else
        c->FixedTick();
    } catch (const std::exception& e) {
      Log::Error("context '" + c->Name() + "': " + e.what());
    }
  }
}

}  // namespace engine::contexts
