// Test support: runs a fuzz target's body over every seed of its committed corpus
// (fuzz/corpus/<folder>), so that builds without libFuzzer exercise the targets too.
// Depends on GoogleTest only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace test_support {

using FuzzTarget = int (*)(const std::uint8_t* data, std::size_t size);

// Feeds each seed to `target`, expecting 0 (a target aborts on a fault); fails the test when
// the folder holds no seed. The number of seeds run.
int RunFuzzCorpus(const std::string& folder, FuzzTarget target);

}  // namespace test_support
