// Authored content as the game reads it through Resources: a scene file, a resource file (a
// template, or a settings object of the type it names) and mesh parameters. Only reading and
// building happen here; no object wakes, as the game's scenes and templates wake only inside
// their dependency contexts.
#include <cmath>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "content/meshes/MeshAssets.h"
#include "engine/core/AuthoredData.h"
#include "engine/core/Engine.h"
#include "engine/core/ObjectBuilder.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/core/TypeRegistry.h"
#include "engine/json/Format.h"
#include "engine/render/Mesh.h"
#include "engine/render/Sprite.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/ReaderTargets.h"
#include "game/trade/TradeRules.h"

namespace fuzz {
namespace {

std::string_view Bytes(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// A content error starts with the file it is about.
void CheckNamesFile(const engine::ContentError& error, const std::string& file) {
  if (std::string_view(error.what()).substr(0, file.size()) != file)
    Fault("a content error does not start with its file", file + "\n" + error.what());
}

// Runs `read` over the text `bytes` of `file`; a content error must name the file, any other
// exception is a fault. A text nested beyond the limit must be refused (copies of its values
// recurse once per level, and deep enough nesting overflows the stack).
template <class Read>
bool ReadNamingFile(const std::string& file, std::string_view bytes, Read read) {
  try {
    read();
    if (engine::json::NestingDepth(bytes) > engine::json::MAX_DEPTH)
      Fault("a content file nested deeper than the limit was read", file);
    return true;
  } catch (const engine::ContentError& e) {
    CheckNamesFile(e, file);
  } catch (const std::exception& e) {
    Fault("a content reader threw something other than a content error", file + "\n" + e.what());
  }
  return false;
}

// Resources of their own for one input, so that nothing read from it is cached for the next;
// the game's assets stay behind the input's file as in a run.
engine::Resources FreshResources(engine::Engine& engine) {
  engine::Resources fresh(engine.resources().root(), engine.types());
  fresh.AddFallbackRoot(MILLINER_ASSET_DIR);
  fresh.AddFallbackRoot(MILLINER_GENERATED_ASSET_DIR);
  return fresh;
}

}  // namespace

int FuzzSceneReader(const std::uint8_t* data, std::size_t size) {
  GameEnvironment& environment = GameEnvironment::Get();
  engine::Engine& e = environment.engine();
  const std::string_view bytes = Bytes(data, size);
  const std::string file = environment.WriteAsset("scenes/FuzzScene.json", bytes).string();
  engine::Json json;
  if (!ReadNamingFile(file, bytes, [&] { json = e.resources().LoadSceneJson("FuzzScene", nullptr); }))
    return 0;
  // As a scene load builds the objects, before any of them is in a loaded scene.
  engine::Scene staging("FuzzScene");
  ReadNamingFile(file, bytes, [&] {
    engine::ReadContext ctx(file, &e.resources());
    engine::BuildObjects(e, json["objects"], ctx, &staging, nullptr);
  });
  environment.DestroyRoots(staging);
  return 0;
}

int FuzzResourceReader(const std::uint8_t* data, std::size_t size) {
  GameEnvironment& environment = GameEnvironment::Get();
  engine::Engine& e = environment.engine();
  const std::string_view bytes = Bytes(data, size);
  const std::string file = environment.WriteAsset("resources/FuzzResource.json", bytes).string();
  engine::Resources fresh = FreshResources(e);

  engine::TemplateRef source;
  if (ReadNamingFile(file, bytes, [&] { source = fresh.LoadTemplate("FuzzResource"); })) {
    // As an instantiation builds the copy, before it wakes.
    engine::Scene staging("FuzzResource");
    ReadNamingFile(file, bytes, [&] {
      engine::ReadContext ctx(source->file(), &e.resources());
      engine::BuildObjects(e, source->objects(), ctx, &staging, nullptr);
    });
    environment.DestroyRoots(staging);
    // What the game reads from a hat template without building it.
    ReadNamingFile(file, bytes, [&] { Game::Trade::ReadHatTradeData(*source); });
    ReadNamingFile(file, bytes, [&] {
      engine::ReadAuthoredField<std::shared_ptr<engine::Sprite>>(*source, "HatView", "scrollSprite",
                                                                 &e.resources());
    });
  }

  // A settings object of the type the file names.
  engine::Json json;
  if (!ReadNamingFile(file, bytes, [&] { json = fresh.ReadJson("resources/FuzzResource.json"); })) return 0;
  if (!json.is_object() || !json.contains("type") || !json["type"].is_string()) return 0;
  const engine::SettingsType* type = e.types().FindSettings(json["type"].get<std::string>());
  if (type != nullptr) ReadNamingFile(file, bytes, [&] { fresh.LoadSettings("FuzzResource", type->type); });
  return 0;
}

int FuzzMeshParams(const std::uint8_t* data, std::size_t size) {
  GameEnvironment& environment = GameEnvironment::Get();
  const std::string_view bytes = Bytes(data, size);
  const std::string file = environment.WriteAsset("meshes/FuzzMesh.json", bytes).string();
  engine::Resources fresh = FreshResources(environment.engine());
  content::RegisterMeshAssets(fresh);
  std::shared_ptr<engine::Mesh> mesh;
  if (!ReadNamingFile(file, bytes, [&] { mesh = fresh.LoadAsset<engine::Mesh>("FuzzMesh"); })) return 0;
  try {
    mesh->Validate();
  } catch (const std::invalid_argument& bad) {
    Fault("a generated mesh is inconsistent", bad.what());
  }
  if (mesh->triangleCount() == 0) Fault("a generated mesh has no triangles", file);
  for (const glm::vec3& v : mesh->vertices)
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z))
      Fault("a generated mesh has a vertex that is not finite", file);
  return 0;
}

}  // namespace fuzz
