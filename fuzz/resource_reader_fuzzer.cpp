// libFuzzer entry: resource files (templates and settings objects).
#include "fuzz/ReaderTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return fuzz::FuzzResourceReader(data, size);
}
