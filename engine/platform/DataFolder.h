// The persistent data folder: the one place the game reads and writes files.
// Callers name files relative to the folder ("Saves/PlayerData.sav"); they never
// assemble absolute paths. The native implementation sits on the file system; the
// browser build keeps the same contract over IndexedDB. Depends on nothing.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class DataFolder {
 public:
  virtual ~DataFolder() = default;

  // Absolute location of the folder, for display and logs.
  virtual std::string Root() const = 0;

  virtual bool Exists(const std::string& relativePath) const = 0;
  // Creates the folder and its parents; true when it exists afterwards.
  virtual bool CreateFolder(const std::string& relativePath, std::string* error) = 0;
  // The whole file, or nothing with a reason.
  virtual std::optional<std::string> ReadText(const std::string& relativePath, std::string* error) const = 0;
  // Replaces the file durably: after a crash at any moment the file holds either its old
  // or its new complete content. False with a reason; the old file is then intact.
  virtual bool WriteTextAtomic(const std::string& relativePath, const std::string& text,
                               std::string* error) = 0;
  // Adds `text` at the end of the file, creating the file (not its folder) when missing. Not
  // atomic: after a crash the file may end in a part of `text`. False with a reason. This
  // fallback rewrites the whole file; implementations that can append in place do so.
  virtual bool AppendText(const std::string& relativePath, const std::string& text, std::string* error) {
    std::string existing;
    if (Exists(relativePath)) {
      std::optional<std::string> read = ReadText(relativePath, error);
      if (!read) return false;
      existing = std::move(*read);
    }
    return WriteTextAtomic(relativePath, existing + text, error);
  }
  // Renames within the folder, replacing the destination.
  virtual bool Rename(const std::string& fromRelative, const std::string& toRelative, std::string* error) = 0;
  // File names (not paths) directly inside a folder, sorted.
  virtual std::vector<std::string> List(const std::string& relativeFolder) const = 0;

  // Joins path parts with the folder's separator.
  static std::string Join(const std::string& a, const std::string& b) { return a.empty() ? b : a + "/" + b; }
};

}  // namespace engine
