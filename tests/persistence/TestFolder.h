// A fresh data folder under the system's temporary folder for each test, removed after it,
// and a few helpers to look at raw files.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/platform/NativeDataFolder.h"

namespace persistence_test {

class TestFolder {
 public:
  TestFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "milliner-saves-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a temporary folder");
    root_ = pattern;
    folder_.emplace(root_.string());
  }
  ~TestFolder() {
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  TestFolder(const TestFolder&) = delete;
  TestFolder& operator=(const TestFolder&) = delete;

  engine::NativeDataFolder& Folder() { return *folder_; }
  std::filesystem::path Path(const std::string& relative) const { return root_ / relative; }

  std::string Read(const std::string& relative) const {
    std::ifstream in(Path(relative), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  void Write(const std::string& relative, const std::string& text) const {
    std::filesystem::create_directories(Path(relative).parent_path());
    std::ofstream(Path(relative), std::ios::binary) << text;
  }

 private:
  std::filesystem::path root_;
  std::optional<engine::NativeDataFolder> folder_;
};

}  // namespace persistence_test
