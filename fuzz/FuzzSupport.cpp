/*
 * Gives the fuzz targets a way to stop on a fault, a scratch folder on disk and one shared engine.
 * The folder comes first: GameEnvironment's constructor places its asset and data roots inside it.
 * Targets then write an input with WriteAsset, read it through the engine, and hand what they
 * built to DestroyRoots before the next input.
 */
#include "fuzz/FuzzSupport.h"

#include <stdlib.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <system_error>

#include "app/AppTypes.h"
#include "content/meshes/MeshAssets.h"
#include "engine/anim/AnimTypes.h"
#include "engine/contexts/ContextTypes.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/particles/ParticleTypes.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/platform/NativeDataFolder.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/UiTypes.h"

namespace fs = std::filesystem;

namespace fuzz {

void Fault(const std::string& what, const std::string& detail) {
  std::fprintf(stderr, "fuzz fault: %s\n%s\n", what.c_str(), detail.c_str());
  // Aborting skips the exit handlers, so the scratch folder stays on disk after a fault.
  std::abort();
}

namespace {

fs::path MakeScratchFolder() {
  std::error_code ec;
  const char* parent = std::getenv("MILLINER_FUZZ_SCRATCH");
  // An empty variable counts as unset. Only the temporary folder lookup can set the error code
  // here.
  fs::path base = parent != nullptr && *parent != '\0' ? fs::path(parent) : fs::temp_directory_path(ec);
  if (ec) Fault("no temporary folder", ec.message());
  // A failure here is not checked on its own, because mkdtemp then fails and reports the path.
  fs::create_directories(base, ec);
  std::string pattern = (fs::absolute(base) / "milliner-fuzz-XXXXXX").string();
  // Replaces the six X characters in place, so the pattern must be a writable string and
  // afterwards holds the real folder name.
  if (::mkdtemp(pattern.data()) == nullptr)
    Fault("cannot make a scratch folder", pattern + ": " + std::strerror(errno));
  return pattern;
}

void RemoveScratchFolder() {
  std::error_code ec;
  fs::remove_all(ScratchFolder(), ec);
}

}  // namespace

const fs::path& ScratchFolder() {
  static const fs::path folder = [] {
    fs::path made = MakeScratchFolder();
    return made;
  }();
  // Registered after the folder's path is built, so at exit the handler runs before that path is
  // destroyed and can still read it.
  static const bool isRemovedAtExit = std::atexit(RemoveScratchFolder) == 0;
  (void)isRemovedAtExit;
  return folder;
}

fs::path WriteScratchFile(const std::string& relative, std::string_view bytes) {
  fs::path path = ScratchFolder() / relative;
  std::error_code ec;
  fs::create_directories(path.parent_path(), ec);
  // Truncating matters because inputs reuse the same file name: a short input must not keep the
  // tail of a longer one.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  // Tested after closing, so that a failure while flushing the last bytes is caught too.
  if (!out) Fault("cannot write the scratch file", path.string());
  return path;
}

GameEnvironment& GameEnvironment::Get() {
  // Never destroyed: the engine's objects would outlive registries (the canvases') that are
  // made after it and so go before it at exit.
  static GameEnvironment* environment = new GameEnvironment;
  return *environment;
}

GameEnvironment::GameEnvironment() {
  engine::Log::SetEchoToStderr(false);
  const fs::path assets = ScratchFolder() / "assets";
  engine_ = std::make_unique<engine::Engine>(assets.string());
  engine::Engine& e = *engine_;
  // The roots and types a program run has (program::GameRunner::Start).
  e.resources().AddFallbackRoot(MILLINER_ASSET_DIR);
  e.resources().AddFallbackRoot(MILLINER_GENERATED_ASSET_DIR);
  engine::ui::RegisterUiTypes(e.types());
  engine::anim::RegisterAnimTypes(e.types());
  engine::RegisterRenderTypes(e.types(), e.resources());
  content::RegisterMeshAssets(e.resources());
  engine::RegisterPhysicsTypes(e.types());
  engine::particles::RegisterParticleTypes(e.types());
  engine::contexts::RegisterContextTypes(e.types());
  Core::RegisterAppTypes(e.types());
  dataFolder_ = std::make_unique<engine::NativeDataFolder>((ScratchFolder() / "data").string());
  std::string error;
  if (!dataFolder_->CreateFolder("", &error)) Fault("cannot make the data folder", error);
  // The engine gets a plain pointer while dataFolder_ keeps ownership; it stays valid because the
  // environment is never destroyed.
  e.SetDataFolder(dataFolder_.get());
}

fs::path GameEnvironment::WriteAsset(const std::string& relative, std::string_view bytes) const {
  return WriteScratchFile("assets/" + relative, bytes);
}

void GameEnvironment::DestroyRoots(engine::Scene& staging) {
  std::vector<engine::GameObject*> roots = staging.rootObjects();
  for (engine::GameObject* root : roots) engine_->Destroy(*root);
  // Destroy only asks; the objects go when the frame runs, so the check for leftovers has to come
  // after it.
  RunDestroys();
  if (!staging.rootObjects().empty()) Fault("built objects outlived their input", staging.name());
}

void GameEnvironment::RunDestroys() {
  // A frame of no time runs the due destroys; nothing else lives in this engine.
  engine_->Frame(0.0f, {});
}

}  // namespace fuzz
