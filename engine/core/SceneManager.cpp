/*
 * Queues scene loads and unloads and carries them out in order when ProcessRequests is called. A
 * load goes through Prepare, which reads the file, and Activate, which builds the objects, removes
 * the old scenes in single mode and wakes the new one. The caller follows progress through a
 * SceneOperation shared with the request. Failures while reading or building are logged and stored
 * in that operation instead of being thrown.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectBuilder.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/Trace.h"
#include "engine/core/detail/EngineLifecycle.h"

namespace engine {
namespace {

void TraceScene(const char* event, const std::string& name) {
  if (!Trace::IsOpen()) return;
  nlohmann::ordered_json fields;
  fields["event"] = event;
  fields["name"] = name;
  Trace::Write("scene", fields);
}

}  // namespace

struct SceneManager::Request {
  enum class Kind { Load, Unload } kind = Kind::Load;
  LoadSceneMode mode = LoadSceneMode::Single;
  std::shared_ptr<SceneOperation> operation;
  // Set once the file read was tried, whether or not it worked, so a request waiting behind a held
  // load is not read again next frame.
  bool prepared = false;
  Json content;
  std::string file;
};

SceneManager::SceneManager(Engine& engine)
    : engine_(engine), persistent_(std::make_unique<Scene>("DontDestroyOnLoad")) {
  persistent_->isLoaded_ = true;
}

SceneManager::~SceneManager() = default;

void SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
  auto request = std::make_unique<Request>();
  request->mode = mode;
  request->operation = std::make_shared<SceneOperation>();
  request->operation->sceneName = name;
  requests_.push_back(std::move(request));
}

std::shared_ptr<SceneOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
  LoadScene(name, mode);
  // LoadScene has just appended its request, so the last one is ours.
  return requests_.back()->operation;
}

std::shared_ptr<SceneOperation> SceneManager::UnloadSceneAsync(const std::string& name) {
  auto request = std::make_unique<Request>();
  request->kind = Request::Kind::Unload;
  request->operation = std::make_shared<SceneOperation>();
  request->operation->sceneName = name;
  requests_.push_back(std::move(request));
  return requests_.back()->operation;
}

std::vector<Scene*> SceneManager::loadedScenes() const {
  std::vector<Scene*> out;
  for (const auto& s : scenes_) out.push_back(s.get());
  return out;
}

Scene* SceneManager::GetSceneByName(const std::string& name) const {
  // Names need not be unique: if a scene was added twice, the one loaded first is found, and an
  // unload by name removes that one.
  for (const auto& s : scenes_)
    if (s->name() == name) return s.get();
  return nullptr;
}

// The scene loaded longest ago counts as active, so additive loads do not change it while it stays
// loaded.
Scene* SceneManager::activeScene() const {
  return scenes_.empty() ? nullptr : scenes_.front().get();
}

void SceneManager::Prepare(Request& request) {
  SceneOperation& op = *request.operation;
  request.prepared = true;
  try {
    request.content = engine_.resources().LoadSceneJson(op.sceneName, &request.file);
    op.progress = 0.9f;
  } catch (const std::exception& e) {
    op.error = std::string("cannot load scene '") + op.sceneName + "': " + e.what();
    Log::Error(op.error);
    op.isDone = true;
  }
}

void SceneManager::ProcessRequests() {
  // Every pending load reads its file now, so that loads asked for together are ready
  // together; activation then follows the order of the requests, and a held load keeps
  // the ones behind it waiting.
  for (auto& request : requests_)
    if (request->kind == Request::Kind::Load && !request->prepared) Prepare(*request);
  // Runs until the queue is empty, so requests made by hooks or event handlers during an
  // activation are carried out in this same call, unless a held load stops it.
  while (!requests_.empty()) {
    Request& request = *requests_.front();
    SceneOperation& op = *request.operation;
    if (request.kind == Request::Kind::Unload) {
      Scene* scene = GetSceneByName(op.sceneName);
      if (scene == nullptr) {
        op.error = "cannot unload scene '" + op.sceneName + "': it is not loaded";
        Log::Error(op.error);
      } else {
        Unload(*scene);
      }
      // An unload counts as done even if the scene was not found; only error tells the difference.
      op.progress = 1.0f;
      op.isDone = true;
      requests_.erase(requests_.begin());
      continue;
    }
    if (!request.prepared) Prepare(request);  // asked for while activating an earlier scene
    if (op.isDone) {                          // failed to read
      requests_.erase(requests_.begin());
      continue;
    }
    if (!op.allowSceneActivation) return;  // held: wait for the caller
    // Taken out of the queue before activation, because handlers may add requests and make the
    // vector move its elements.
    std::unique_ptr<Request> taken = std::move(requests_.front());
    requests_.erase(requests_.begin());
    Activate(*taken);
  }
}

void SceneManager::Activate(Request& request) {
  SceneOperation& op = *request.operation;
  // The new scene is built before the old ones go, so that a scene that fails to build
  // leaves the loaded scenes as they were.
  auto owned = std::make_unique<Scene>(op.sceneName);
  Scene& scene = *owned;
  try {
    ReadContext ctx(request.file, &engine_.resources());
    BuildObjects(engine_, request.content["objects"], ctx, &scene, nullptr);
    onSceneBuilt.Invoke(scene);
  } catch (const std::exception& e) {
    op.error = std::string("cannot load scene '") + op.sceneName + "': " + e.what();
    Log::Error(op.error);
    // Needed when an onSceneBuilt handler threw after the objects were built. The scene is not in
    // the list yet, so Unload destroys its objects without raising onSceneUnloaded, and the local
    // owner frees it on return.
    Unload(scene);
    op.isDone = true;
    return;
  }
  if (request.mode == LoadSceneMode::Single) {
    while (!scenes_.empty()) Unload(*scenes_.back());
    engine_.time().MarkLevelLoaded();
  }
  // Listed and marked as loaded before activation, so code run by the activation can already find
  // the scene by name.
  scenes_.push_back(std::move(owned));
  scene.isLoaded_ = true;
  TraceScene("loaded", scene.name());
  // A copy, as activated objects may change the scene's own root list. Roots that are themselves
  // inactive are not activated.
  std::vector<GameObject*> roots = scene.rootObjects();
  for (GameObject* root : roots)
    if (root->activeSelf()) root->PropagateActivation();
  try {
    onSceneLoaded.Invoke(scene);
  } catch (const std::exception& e) {
    // The scene stays loaded after this error; the operation ends as done with its error set.
    op.error = std::string("scene '") + op.sceneName + "' failed to start: " + e.what();
    Log::Error(op.error);
  }
  op.progress = 1.0f;
  op.isDone = true;
}

void SceneManager::Unload(Scene& scene) {
  bool wasLoaded = scene.isLoaded_;
  try {
    onSceneUnloading.Invoke(scene);
  } catch (const std::exception& e) {
    Log::Error(std::string("unloading scene '") + scene.name() + "': " + e.what());
  }
  // Copied because destroying a root can change the scene's list; the last root goes first.
  std::vector<GameObject*> roots = scene.rootObjects();
  for (auto it = roots.rbegin(); it != roots.rend(); ++it) detail::EngineLifecycle::DestroyNow(engine_, **it);
  // Copied because erasing the scene below frees it, while the trace and the event still need its
  // name.
  std::string name = scene.name();
  scene.isLoaded_ = false;
  // The persistent scene is not in the list and lives as long as the manager, so only its objects
  // go.
  if (&scene == persistent_.get()) return;
  auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](const auto& s) { return s.get() == &scene; });
  if (it != scenes_.end()) scenes_.erase(it);
  if (wasLoaded) {
    TraceScene("unloaded", name);
    onSceneUnloaded.Invoke(name);
  }
}

void SceneManager::UnloadAll() {
  // Dropped first, so nothing queued is left to load after the scenes are gone.
  requests_.clear();
  while (!scenes_.empty()) Unload(*scenes_.back());
  Unload(*persistent_);
}

}  // namespace engine
