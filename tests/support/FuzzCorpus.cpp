/*
 * Replays the seeds of one corpus folder through a fuzz target inside an ordinary GoogleTest test.
 */
#include "tests/support/FuzzCorpus.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace test_support {

int RunFuzzCorpus(const std::string& folder, FuzzTarget target) {
  int seeds = 0;
  const std::filesystem::path corpus = std::filesystem::path(MILLINER_SOURCE_DIR) / "fuzz/corpus" / folder;
  for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
    std::ifstream in(entry.path(), std::ios::binary);
    std::string bytes(std::istreambuf_iterator<char>(in), {});
    // Names the seed file in the message if the expectation below fails.
    SCOPED_TRACE(entry.path().string());
    EXPECT_EQ(target(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), 0);
    ++seeds;
  }
  // A missing folder already throws in directory_iterator; this catches one that exists but is
  // empty.
  EXPECT_GT(seeds, 0) << "no seeds in " << corpus;
  return seeds;
}

}  // namespace test_support
