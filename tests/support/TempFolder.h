// Test support: a fresh folder under the system's temporary folder for one test or fixture,
// removed with everything in it when the test ends. Depends on GoogleTest only.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace test_support {

// A uniquely named folder "milliner-<label>-XXXXXX", made on construction. When it cannot be
// made the constructor throws with the reason, which fails the test that asked for it; the
// destructor removes the folder and fails the test if anything is left behind.
class TempFolder {
 public:
  explicit TempFolder(std::string_view label = "test");
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& root() const { return root_; }
  // `relative` inside the folder (the folder itself for an empty one).
  std::filesystem::path Path(std::string_view relative = {}) const;

  // Whole-file reads and writes for tests that look at raw files; an empty string when the
  // file cannot be read. Write makes the parent folders and fails the test when it cannot.
  std::string Read(std::string_view relative) const;
  void Write(std::string_view relative, std::string_view text) const;

 private:
  std::filesystem::path root_;
};

}  // namespace test_support
