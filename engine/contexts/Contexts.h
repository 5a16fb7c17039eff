// Ties dependency contexts to the engine: the project-wide context, made before the first
// scene, and one context per scene that has a SceneContext. A scene context installs when
// its scene's objects exist, injects every component of the scene, starts (non-lazy
// objects, Initialize) once the scene's objects are awake, ticks with the frame, and is
// disposed before its scene's objects are destroyed. Children are disposed before parents.
// At application end the project-wide context is disposed last, before the persistent scene's
// objects are destroyed; what it owns is freed only when this goes, after those objects.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Fwd.h"
#include "engine/di/Context.h"

namespace engine::contexts {

class Contexts {
 public:
  // Hooks into `engine`; binds the engine's services in the project-wide context.
  explicit Contexts(Engine& engine);
  ~Contexts();
  Contexts(const Contexts&) = delete;
  Contexts& operator=(const Contexts&) = delete;

  // Builds and starts the project-wide context from the template "ProjectContext" (an
  // empty context when there is none). `addBindings`, when given, binds into the project
  // context after the engine's services and before the template's installers, so the caller
  // chooses what those installers resolve. Call once, before the first scene loads.
  void StartProject(const std::function<void(di::Context&)>& addBindings = {});

  di::Context& project() { return *project_; }
  // The context of a loaded scene, or null.
  di::Context* ForScene(const Scene& scene) const;

 private:
  struct SceneEntry;
  void OnSceneBuilt(Scene& scene);
  void OnSceneLoaded(Scene& scene);
  void OnSceneUnloading(Scene& scene);
  void TickAll(int kind);

  Engine& engine_;
  std::unique_ptr<di::Context> project_;
  std::vector<std::unique_ptr<SceneEntry>> scenes_;  // in load order
  std::vector<HandlerId> handlers_;
};

}  // namespace engine::contexts
