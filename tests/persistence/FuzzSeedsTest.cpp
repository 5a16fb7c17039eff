// Runs the fuzz targets' bodies over their committed seed corpus, so every build (not only
// the clang fuzz preset) exercises them.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "fuzz/FuzzTargets.h"

namespace {

void RunCorpus(const char* folder, int (*target)(const std::uint8_t*, std::size_t)) {
  int seeds = 0;
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(MILLINER_SOURCE_DIR) /
                                                               "fuzz/corpus" / folder)) {
    std::ifstream in(entry.path(), std::ios::binary);
    std::string bytes(std::istreambuf_iterator<char>(in), {});
    SCOPED_TRACE(entry.path().string());
    EXPECT_EQ(target(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), 0);
    ++seeds;
  }
  EXPECT_GT(seeds, 0) << "no seeds in " << folder;
}

TEST(FuzzSeeds, SaveReaderHandlesEverySeed) {
  RunCorpus("save_reader", fuzz::FuzzSaveReader);
}

TEST(FuzzSeeds, NumberFormatHandlesEverySeed) {
  RunCorpus("number_format", fuzz::FuzzNumberFormat);
}

}  // namespace
