// libFuzzer entry: scene files.
#include "fuzz/ReaderTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return fuzz::FuzzSceneReader(data, size);
}
