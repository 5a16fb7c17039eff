// Shared by the reader fuzz targets: how a target reports a fault, the one scratch folder a
// fuzzing process may write into, and the game's content environment (an engine with every
// authored type the program registers) that the content and outside-service targets read
// through. Depends on the engine's core and platform modules.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace engine {
class Engine;
class NativeDataFolder;
class Scene;
}  // namespace engine

namespace fuzz {

// Prints what went wrong and aborts, so that libFuzzer keeps the input.
[[noreturn]] void Fault(const std::string& what, const std::string& detail);

// A folder of this process's own, made on first use under $MILLINER_FUZZ_SCRATCH (else the
// system's temporary folder) and removed when the process exits normally.
const std::filesystem::path& ScratchFolder();
// Writes `bytes` to `relative` inside the scratch folder, making its folders; the full path.
std::filesystem::path WriteScratchFile(const std::string& relative, std::string_view bytes);

// One engine for the whole process, as the program sets it up: every component and settings
// type registered, the mesh, material and texture loaders, the game's assets (and the art
// drawn at build time) behind the scratch folder's "assets" root, a data folder at the
// scratch folder's "data". Made on first use; nothing from one input is kept in it except the
// game's own assets once loaded. Its log lines are not echoed.
class GameEnvironment {
 public:
  static GameEnvironment& Get();

  engine::Engine& engine() { return *engine_; }
  engine::NativeDataFolder& dataFolder() { return *dataFolder_; }
  // Where a target puts the file it reads through the engine: "<scratch>/assets/<relative>".
  std::filesystem::path WriteAsset(const std::string& relative, std::string_view bytes) const;
  // Destroys the objects an input built into `staging`, a scene that was never loaded, so
  // that none of them outlives the input.
  void DestroyRoots(engine::Scene& staging);
  // Runs the destroys an input asked for (an ad's overlay going, say).
  void RunDestroys();

 private:
  GameEnvironment();
  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<engine::NativeDataFolder> dataFolder_;
};

}  // namespace fuzz
