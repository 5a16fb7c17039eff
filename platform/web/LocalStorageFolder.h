// The data folder as the preferences store sees it in the browser: the files whose names start
// with a given prefix ("Preferences.json" and the copies a broken one is set aside as) live in
// the page's local storage, one key each ("milliner/<name>"), with the same text; everything
// else goes to the folder underneath. A file that is only in the folder (written before the
// page kept it in local storage) is still read from there until it is next written.
#pragma once

#include <string>
#include <vector>

#include "engine/platform/DataFolder.h"

namespace platform {

class LocalStorageFolder final : public engine::DataFolder {
 public:
  // `inner` must outlive this folder.
  LocalStorageFolder(engine::DataFolder& inner, std::string prefix);

  std::string Root() const override { return inner_.Root(); }
  bool Exists(const std::string& relativePath) const override;
  bool CreateFolder(const std::string& relativePath, std::string* error) override {
    return inner_.CreateFolder(relativePath, error);
  }
  engine::ReadResult Read(const std::string& relativePath) const override;
  std::optional<std::uint64_t> FileSize(const std::string& relativePath, std::string* error) const override;
  bool WriteTextAtomic(const std::string& relativePath, const std::string& text, std::string* error) override;
  void BeginWrites() override { inner_.BeginWrites(); }
  void EndWrites() override { inner_.EndWrites(); }
  bool Rename(const std::string& fromRelative, const std::string& toRelative, std::string* error) override;
  // The folder's files; those kept in local storage are not listed.
  std::vector<std::string> List(const std::string& relativeFolder) const override {
    return inner_.List(relativeFolder);
  }
  void RemoveInterruptedWrites(const std::string& relativeFolder) override {
    inner_.RemoveInterruptedWrites(relativeFolder);
  }

 private:
  bool IsKept(const std::string& relativePath) const { return relativePath.rfind(prefix_, 0) == 0; }

  engine::DataFolder& inner_;
  std::string prefix_;
};

}  // namespace platform
