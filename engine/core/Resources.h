// Authored content by resource name: settings objects and templates under
// "<assets>/resources/<name>.json", scenes under "<assets>/scenes/<name>.json". A settings
// object is loaded once and every request yields that same object. Files are read only
// through here, never opened by callers.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/AuthoredData.h"
#include "engine/core/Fwd.h"

namespace engine {

class Resources {
 public:
  Resources(std::string assetRoot, TypeRegistry& types) : root_(std::move(assetRoot)), types_(types) {}

  // The settings object of type T stored under `name`; throws ContentError if missing.
  template <class T>
  T& Load(const std::string& name) {
    return static_cast<T&>(LoadSettings(name, typeid(T)));
  }
  SettingsObject& LoadSettings(const std::string& name, std::type_index type);
  TemplateRef LoadTemplate(const std::string& name);
  bool Exists(const std::string& name) const;

  // Assets by name (meshes, materials, shaders, textures...): each type has one loader,
  // registered by the module that owns the type; a loaded asset is cached and shared.
  // Loaders throw ContentError naming the file and field that is wrong.
  using AssetLoader = std::function<std::shared_ptr<Asset>(const std::string& name, Resources& resources)>;
  void RegisterAssetLoader(std::type_index type, std::string typeName, AssetLoader loader);
  template <class T>
  void RegisterAssetLoader(std::string typeName,
                           std::function<std::shared_ptr<T>(const std::string&, Resources&)> loader) {
    RegisterAssetLoader(typeid(T), std::move(typeName),
                        [loader = std::move(loader)](const std::string& n, Resources& r) -> std::shared_ptr<Asset> {
                          return loader(n, r);
                        });
  }
  template <class T>
  std::shared_ptr<T> LoadAsset(const std::string& name) {
    return std::static_pointer_cast<T>(LoadAsset(typeid(T), name));
  }
  std::shared_ptr<Asset> LoadAsset(std::type_index type, const std::string& name);
  bool HasAssetLoader(std::type_index type) const { return loaders_.count(type) != 0; }
  // Reads a file under the asset root as text; throws ContentError if it is missing.
  std::string ReadText(const std::string& relative) const;
  // Parses a JSON file under the asset root; throws ContentError naming it if malformed.
  Json ReadJson(const std::string& relative) const { return ReadJsonFile(AssetPath(relative)); }

  // The parsed scene file and its path; throws ContentError if missing or malformed.
  Json LoadSceneJson(const std::string& sceneName, std::string* file) const;
  // Where a file under the asset roots is: the first root that has it (the main root,
  // then the fallback roots in the order added), else its path under the main root, so
  // that errors name the expected place.
  std::string AssetPath(const std::string& relative) const;
  const std::string& root() const { return root_; }
  // A further root searched after the main one: generated art in the build tree, or the
  // game's assets behind a test's own.
  void AddFallbackRoot(std::string root) { fallbackRoots_.push_back(std::move(root)); }
  TypeRegistry& types() const { return types_; }

 private:
  Json ReadJsonFile(const std::string& path) const;

  std::string root_;
  std::vector<std::string> fallbackRoots_;
  TypeRegistry& types_;
  std::map<std::string, std::unique_ptr<SettingsObject>> settings_;
  std::map<std::string, TemplateRef> templates_;
  struct LoaderEntry {
    std::string typeName;
    AssetLoader load;
  };
  std::map<std::type_index, LoaderEntry> loaders_;
  std::map<std::pair<std::type_index, std::string>, std::shared_ptr<Asset>> assets_;
};

}  // namespace engine
