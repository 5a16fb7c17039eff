// libFuzzer entry: the remote settings file.
#include "fuzz/ReaderTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return fuzz::FuzzRemoteSettings(data, size);
}
