// Cost of saving and loading the game's records through the native data folder. Save()
// includes the durable write (temporary file, fsync, rename, folder fsync); the
// serialization and in-place write benchmarks show how much of it is the disk.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/NativeDataFolder.h"
#include "game/creation/PlayerData.h"
#include "persistence/DataContainer.h"
#include "persistence/UserData.h"
#include "persistence/UserInventory.h"

namespace {

using Game::Data::PlayerData;
using VarnelCommon::SaveSystem::DataContainer;
using VarnelCommon::UserProfile::UserData;
using VarnelCommon::UserProfile::UserInventory;

class Fixture {
 public:
  explicit Fixture(int items) {
    std::string pattern = (std::filesystem::temp_directory_path() / "milliner-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a temporary folder");
    root = pattern;
    folder.emplace(root);
    container.emplace(*folder);
    container->RegisterSaveable(std::make_unique<UserInventory>())
        .RegisterSaveable(std::make_unique<UserData>())
        .RegisterSaveable(std::make_unique<PlayerData>());
    for (int i = 0; i < items; ++i)
      container->GetData<UserInventory>().AddItem("item_" + std::to_string(i), i * 0.5);
    container->GetData<UserData>().EquippedItemIds.Set("current_item", "hat_red");
    container->Save();
  }
  ~Fixture() {
    container.reset();
    std::filesystem::remove_all(root);
  }

  std::string root;
  std::optional<engine::NativeDataFolder> folder;
  std::optional<DataContainer> container;
};

void BM_Save(benchmark::State& state) {
  Fixture f(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    ++f.container->GetData<PlayerData>().MoneyCount;
    benchmark::DoNotOptimize(f.container->Save());
  }
}
BENCHMARK(BM_Save)->Arg(10)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_LoadAll(benchmark::State& state) {
  Fixture f(static_cast<int>(state.range(0)));
  for (auto _ : state) f.container->LoadAll();
}
BENCHMARK(BM_LoadAll)->Arg(10)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_SerializeRecords(benchmark::State& state) {
  Fixture f(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    benchmark::DoNotOptimize(f.container->GetData<UserInventory>().SerializeData());
    benchmark::DoNotOptimize(f.container->GetData<UserData>().SerializeData());
    benchmark::DoNotOptimize(f.container->GetData<PlayerData>().SerializeData());
  }
}
BENCHMARK(BM_SerializeRecords)->Arg(10)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Save() of every record (serialised, then written durably), against a plain in-place write
// of the same bytes to the same files (no temporary, no sync), in turns in one run:
// save_ratio = the median over rounds of save / in-place write (target <= 5).
void BM_SaveAgainstInPlaceWrite(benchmark::State& state) {
  Fixture f(static_cast<int>(state.range(0)));
  DataContainer& container = *f.container;
  using Clock = std::chrono::steady_clock;
  double saveSeconds = 0.0, plainSeconds = 0.0;
  std::vector<double> ratios;
  for (auto _ : state) {
    ++container.GetData<PlayerData>().MoneyCount;
    auto t0 = Clock::now();
    if (!container.Save()) {
      state.SkipWithError("a save failed");
      return;
    }
    auto t1 = Clock::now();
    // The bytes the save just wrote, read back untimed, then written over in place.
    std::vector<std::pair<std::string, std::string>> files;
    for (const auto& file : std::filesystem::directory_iterator(f.root + "/Saves")) {
      if (file.path().extension() != ".sav") continue;
      std::ifstream in(file.path(), std::ios::binary);
      files.emplace_back(file.path().string(), std::string(std::istreambuf_iterator<char>(in), {}));
      if (files.back().second.empty()) files.pop_back();
    }
    if (files.size() != 3) {
      state.SkipWithError("the save did not leave its three files");
      return;
    }
    auto t2 = Clock::now();
    for (const auto& [path, text] : files) std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    auto t3 = Clock::now();
    const double save = std::chrono::duration<double>(t1 - t0).count();
    const double plain = std::chrono::duration<double>(t3 - t2).count();
    saveSeconds += save;
    plainSeconds += plain;
    if (plain > 0.0) ratios.push_back(save / plain);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["save_ms"] = saveSeconds * 1e3 / n;
  state.counters["plain_ms"] = plainSeconds * 1e3 / n;
  std::sort(ratios.begin(), ratios.end());
  state.counters["save_ratio"] = ratios.empty() ? 0.0 : ratios[ratios.size() / 2];
}
BENCHMARK(BM_SaveAgainstInPlaceWrite)->Arg(10)->Arg(1000)->Unit(benchmark::kMillisecond);

// One 10 KB file written durably, against the same file overwritten in place without sync.
void BM_WriteDurable(benchmark::State& state) {
  Fixture f(0);
  const std::string text(10000, 'x');
  std::string error;
  for (auto _ : state) benchmark::DoNotOptimize(f.folder->WriteTextAtomic("Saves/Bench.sav", text, &error));
}
BENCHMARK(BM_WriteDurable)->Unit(benchmark::kMillisecond);

void BM_WriteInPlaceUnsynced(benchmark::State& state) {
  Fixture f(0);
  const std::string text(10000, 'x');
  const std::string path = f.root + "/Saves/Bench.sav";
  for (auto _ : state) std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}
BENCHMARK(BM_WriteInPlaceUnsynced)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  engine::Log::SetEchoToStderr(false);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
