// libFuzzer entry: writing and reading back doubles.
#include "fuzz/FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return fuzz::FuzzNumberFormat(data, size);
}
