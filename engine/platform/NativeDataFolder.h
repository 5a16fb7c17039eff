// The data folder on a local file system (desktop, headless, phone builds): std::filesystem
// plus POSIX calls for durable writes. Every path is resolved inside the root; absolute
// paths and ".." are refused. Depends on engine/core (log).
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/DataFolder.h"

namespace engine {

class NativeDataFolder final : public DataFolder {
 public:
  // Suffix of the temporary file a durable write goes through ("X.sav" -> "X.sav.partial").
  // A crash can leave one behind; List() does not show it, the next write of the same file
  // replaces it and RemoveInterruptedWrites() removes it.
  static constexpr const char* TEMPORARY_SUFFIX = ".partial";

  // `root` need not exist yet (CreateFolder("") creates it); a relative root is made absolute.
  explicit NativeDataFolder(const std::string& root);

  // The per-user data location of an application: $XDG_DATA_HOME/<app>, else
  // ~/.local/share/<app>, else ./<app>-data.
  static std::string DefaultRoot(const std::string& appName);

  std::string Root() const override;
  bool Exists(const std::string& relativePath) const override;
  bool CreateFolder(const std::string& relativePath, std::string* error) override;
  // Never waits: a named pipe or a device in the file's place is CannotRead.
  ReadResult Read(const std::string& relativePath) const override;
  std::optional<std::uint64_t> FileSize(const std::string& relativePath, std::string* error) const override;
  // Writes a temporary file beside the target, flushes it to disk, renames it over the
  // target and flushes the folder.
  bool WriteTextAtomic(const std::string& relativePath, const std::string& text, std::string* error) override;
  // One write(2) sequence on a file opened for appending; not flushed to disk.
  bool AppendText(const std::string& relativePath, const std::string& text, std::string* error) override;
  bool Rename(const std::string& fromRelative, const std::string& toRelative, std::string* error) override;
  std::vector<std::string> List(const std::string& relativeFolder) const override;
  // Removes the folder's "*.partial" files, with an info line for each.
  void RemoveInterruptedWrites(const std::string& relativeFolder) override;
  // Folders written into are synced once at the outermost EndWrites.
  void BeginWrites() override { ++batchDepth_; }
  void EndWrites() override;

 private:
  // The absolute path, or nothing with a reason when `relativePath` would leave the root.
  std::optional<std::filesystem::path> Resolve(const std::string& relativePath, std::string* error) const;

  std::filesystem::path root_;
  int batchDepth_ = 0;
  std::vector<std::filesystem::path> unsyncedFolders_;  // written into since the outermost BeginWrites
};

}  // namespace engine
