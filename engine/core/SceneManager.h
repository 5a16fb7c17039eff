// Loaded scenes and scene loading: by name in single or additive mode, synchronously or
// asynchronously with activation held back, and unloading. Requests are carried out at
// the start of a frame, never while the frame is walking the scene graph. The scene that
// survives every load ("DontDestroyOnLoad") holds objects marked to outlive their scene.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Fwd.h"

namespace engine {

enum class LoadSceneMode { Single, Additive };

// Progress of an asynchronous load or unload; shared between the engine and the caller.
struct SceneOperation {
  std::string sceneName;
  float progress = 0.0f;             // 0..0.9 while loading, 1 when done
  bool allowSceneActivation = true;  // a load waits at 0.9 until this is true
  bool isDone = false;
  std::string error;  // set when the load failed (isDone is then true)
};

class SceneManager {
 public:
  explicit SceneManager(Engine& engine);
  ~SceneManager();

  // Replaces (single) or joins (additive) the loaded scenes at the start of the next frame.
  void LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
  std::shared_ptr<SceneOperation> LoadSceneAsync(const std::string& name, LoadSceneMode mode);
  std::shared_ptr<SceneOperation> UnloadSceneAsync(const std::string& name);

  // Loaded scenes in load order (without the persistent one).
  std::vector<Scene*> loadedScenes() const;
  Scene* GetSceneByName(const std::string& name) const;
  Scene& persistentScene() { return *persistent_; }
  Scene* activeScene() const;

  // Raised after a scene's objects exist with their fields read, before any Awake.
  Event<Scene&> onSceneBuilt;
  // Raised after the scene's objects had Awake and OnEnable.
  Event<Scene&> onSceneLoaded;
  // Raised before a scene's objects are destroyed.
  Event<Scene&> onSceneUnloading;
  Event<const std::string&> onSceneUnloaded;

  // Engine side: carries out the requests made so far.
  void ProcessRequests();
  // Engine side: destroys every scene (application end), last loaded first.
  void UnloadAll();

 private:
  struct Request;
  void Prepare(Request& request);
  void Activate(Request& request);
  void Unload(Scene& scene);

  Engine& engine_;
  std::unique_ptr<Scene> persistent_;
  std::vector<std::unique_ptr<Scene>> scenes_;
  std::vector<std::unique_ptr<Request>> requests_;
};

}  // namespace engine
