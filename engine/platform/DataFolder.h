// The persistent data folder: the one place the game reads and writes files.
// Callers name files relative to the folder ("Saves/PlayerData.sav"); they never
// assemble absolute paths. The native implementation sits on the file system; the
// browser build keeps the same contract over IndexedDB. Depends on nothing.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// What reading a whole file found. A file that is there but cannot be read is not a missing
// one: callers that would replace a missing file must leave an unreadable one alone.
struct ReadResult {
  enum class Kind {
    Read,        // `text` is the whole file
    Missing,     // there is no such file
    CannotRead,  // it is there but cannot be opened or read (permissions, an I/O error, not a file)
  };
  Kind kind = Kind::Missing;
  std::string text;
  std::string error;  // why not, naming the file, unless Read
};

class DataFolder {
 public:
  virtual ~DataFolder() = default;

  // Absolute location of the folder, for display and logs.
  virtual std::string Root() const = 0;

  virtual bool Exists(const std::string& relativePath) const = 0;
  // Creates the folder and its parents; true when it exists afterwards.
  virtual bool CreateFolder(const std::string& relativePath, std::string* error) = 0;
  // The whole file, or why not.
  virtual ReadResult Read(const std::string& relativePath) const = 0;
  // The whole file, or nothing with a reason.
  std::optional<std::string> ReadText(const std::string& relativePath, std::string* error) const {
    ReadResult result = Read(relativePath);
    if (result.kind == ReadResult::Kind::Read) return std::move(result.text);
    if (error != nullptr) *error = std::move(result.error);
    return std::nullopt;
  }
  // The size of a regular file in bytes, asked without reading it; nothing with a reason for
  // a missing file or anything that is not a regular file.
  virtual std::optional<std::uint64_t> FileSize(const std::string& relativePath,
                                                std::string* error) const = 0;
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
  // Between BeginWrites and EndWrites, durable writes may leave the folder-level part of
  // their durability (syncing the renames) to EndWrites, done once for all of them; each file
  // is still either old or new after a crash, and all are durable when EndWrites returns.
  // Pairs nest.
  virtual void BeginWrites() {}
  virtual void EndWrites() {}
  // Renames within the folder, replacing the destination.
  virtual bool Rename(const std::string& fromRelative, const std::string& toRelative, std::string* error) = 0;
  // File names (not paths) directly inside a folder, sorted.
  virtual std::vector<std::string> List(const std::string& relativeFolder) const = 0;
  // Removes what durable writes cut short left in a folder (not its subfolders); quiet when
  // there is nothing. Folders whose writes leave nothing behind do nothing.
  virtual void RemoveInterruptedWrites(const std::string& /*relativeFolder*/) {}

  // Joins path parts with the folder's separator.
  static std::string Join(const std::string& a, const std::string& b) { return a.empty() ? b : a + "/" + b; }
};

}  // namespace engine
