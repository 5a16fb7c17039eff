// A fresh data folder for each persistence test (the shared temporary folder, removed after
// the test) with the engine's data-folder service over it.
#pragma once

#include "engine/platform/NativeDataFolder.h"
#include "tests/support/TempFolder.h"

namespace persistence_test {

class TestFolder : public test_support::TempFolder {
 public:
  TestFolder() : TempFolder("saves"), folder_(root().string()) {}

  engine::NativeDataFolder& Folder() { return folder_; }

 private:
  engine::NativeDataFolder folder_;
};

}  // namespace persistence_test
