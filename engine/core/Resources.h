// Authored content by resource name: settings objects and templates under
// "<assets>/resources/<name>.json", scenes under "<assets>/scenes/<name>.json". A settings
// object is loaded once and every request yields that same object. Files are read only
// through here, never opened by callers.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <typeindex>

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

  // The parsed scene file and its path; throws ContentError if missing or malformed.
  Json LoadSceneJson(const std::string& sceneName, std::string* file) const;
  // Raw text of a file under the asset root (shaders, fonts are found by the render side).
  std::string AssetPath(const std::string& relative) const { return root_ + "/" + relative; }
  const std::string& root() const { return root_; }
  TypeRegistry& types() const { return types_; }

 private:
  Json ReadJsonFile(const std::string& path) const;

  std::string root_;
  TypeRegistry& types_;
  std::map<std::string, std::unique_ptr<SettingsObject>> settings_;
  std::map<std::string, TemplateRef> templates_;
};

}  // namespace engine
