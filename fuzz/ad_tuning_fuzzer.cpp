// libFuzzer entry: the ad network's tuning file.
#include "fuzz/ReaderTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return fuzz::FuzzAdTuning(data, size);
}
