/*
 * Finds authored files under the main root or its fallbacks, parses them and hands out settings,
 * templates, scenes and assets. Settings, templates and assets are kept in maps and stored only
 * after loading succeeded, so a failed load is tried again on the next request. Scene files and
 * plain text are read anew on each call. Failures found here are thrown as ContentError with the
 * path or name in front.
 */
#include "engine/core/Resources.h"

#include <fstream>
#include <sstream>

#include "engine/core/Template.h"
#include "engine/core/TypeRegistry.h"
#include "engine/json/Format.h"

namespace engine {

// The whole file is held as text first, because the depth check has to see it before the parser
// does. An empty file ends up as malformed JSON.
Json Resources::ReadJsonFile(const std::string& path) const {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw ContentError(path + ": file not found");
  std::stringstream text;
  text << in.rdbuf();
  // Checked before parsing: copies of parsed values recurse once per level.
  if (json::NestingDepth(text.str()) > json::MAX_DEPTH)
    throw ContentError(path + ": nested deeper than " + std::to_string(json::MAX_DEPTH) + " levels");
  try {
    return Json::parse(text.str());
  } catch (const Json::exception& e) {
    // Syntax errors, and numbers beyond a double's range (an out_of_range error).
    throw ContentError(path + ": malformed JSON: " + e.what());
  }
}

std::string Resources::AssetPath(const std::string& relative) const {
  std::string primary = root_ + "/" + relative;
  // Without fallback roots the file is not probed at all, so the returned path may not exist;
  // opening it is what reports that.
  if (fallbackRoots_.empty() || std::ifstream(primary)) return primary;
  for (const std::string& root : fallbackRoots_) {
    std::string candidate = root + "/" + relative;
    if (std::ifstream(candidate)) return candidate;
  }
  return primary;
}

bool Resources::Exists(const std::string& name) const {
  std::ifstream in(AssetPath("resources/" + name + ".json"));
  return static_cast<bool>(in);
}

SettingsObject& Resources::LoadSettings(const std::string& name, std::type_index type) {
  auto cached = settings_.find(name);
  const SettingsType* expected = types_.FindSettings(type);
  std::string path = AssetPath("resources/" + name + ".json");
  // Checked before the cache is used, since both the cached and the fresh path need the registered
  // type's name.
  if (expected == nullptr) throw ContentError(path + ": the requested settings type is not registered");
  if (cached != settings_.end()) {
    const SettingsObject& existing = *cached->second;
    // The exact dynamic type must match, so asking for a base class fails too. The static_cast in
    // Load depends on this.
    if (std::type_index(typeid(existing)) != type)
      throw ContentError(path + ": type: the resource is not a " + expected->name);
    return *cached->second;
  }
  Json json = ReadJsonFile(path);
  ReadContext ctx(path, this);
  if (!json.is_object() || !json.contains("type") || !json["type"].is_string()) ctx.Fail("type: missing");
  if (json["type"].get<std::string>() != expected->name)
    ctx.Fail("type: expected " + expected->name + ", found " + json["type"].get<std::string>());
  std::unique_ptr<SettingsObject> object = expected->create();
  ctx.Push("fields");
  // Without a "fields" member an empty object is read.
  expected->read(*object, json.value("fields", Json::object()), ctx);
  SettingsObject& ref = *object;
  // Moving the pointer into the map does not move the object, so the reference taken above stays
  // valid.
  settings_[name] = std::move(object);
  return ref;
}

TemplateRef Resources::LoadTemplate(const std::string& name) {
  auto cached = templates_.find(name);
  if (cached != templates_.end()) return cached->second;
  std::string path = AssetPath("resources/" + name + ".json");
  Json json = ReadJsonFile(path);
  // Unlike a scene, a template with an empty list is refused.
  if (!json.is_object() || !json.contains("objects") || !json["objects"].is_array() ||
      json["objects"].empty())
    throw ContentError(path + ": objects: a template needs a non-empty \"objects\" list");
  auto result = std::make_shared<const Template>(name, path, json["objects"]);
  templates_[name] = result;
  return result;
}

Json Resources::LoadSceneJson(const std::string& sceneName, std::string* file) const {
  std::string path = AssetPath("scenes/" + sceneName + ".json");
  // Set before reading, so the caller has the path even when the read throws.
  if (file != nullptr) *file = path;
  Json json = ReadJsonFile(path);
  if (!json.is_object() || !json.contains("objects") || !json["objects"].is_array())
    throw ContentError(path + ": objects: a scene needs an \"objects\" list");
  return json;
}

void Resources::RegisterAssetLoader(std::type_index type, std::string typeName, AssetLoader loader) {
  // Registering a type a second time replaces its loader; assets already cached stay.
  loaders_[type] = LoaderEntry{std::move(typeName), std::move(loader)};
}

std::shared_ptr<Asset> Resources::LoadAsset(std::type_index type, const std::string& name) {
  // The type is part of the key, so one name can stand for a mesh and a material at once.
  auto key = std::make_pair(type, name);
  auto cached = assets_.find(key);
  if (cached != assets_.end()) return cached->second;
  auto loader = loaders_.find(type);
  if (loader == loaders_.end()) throw ContentError(name + ": no loader is registered for this kind of asset");
  std::shared_ptr<Asset> asset = loader->second.load(name, *this);
  if (asset == nullptr)
    throw ContentError(name + ": the " + loader->second.typeName + " loader returned nothing");
  // A name given by the loader is kept; only an unnamed asset takes the requested one.
  if (asset->name().empty()) asset->SetName(name);
  assets_[key] = asset;
  return asset;
}

std::string Resources::ReadText(const std::string& relative) const {
  std::string path = AssetPath(relative);
  std::ifstream in(path, std::ios::binary);
  if (!in) throw ContentError(path + ": file not found");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace engine
