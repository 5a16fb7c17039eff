/*
 * Maps relative paths onto one root folder and carries out file operations there with POSIX calls
 * and std::filesystem. Each operation resolves its path first and goes no further when that is
 * refused. Failures come back as a false or empty result with a reason, or inside ReadResult;
 * nothing here throws on purpose. Whole-file writes go through a temporary file and a rename, and
 * a batch depth decides whether the folder is synced at once or when the outermost batch ends.
 */
#include "engine/platform/NativeDataFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Returns false in every case, so a caller can set the reason and leave in one statement; `error`
// may be null.
bool Fail(std::string* error, const std::string& reason) {
  if (error != nullptr) *error = reason;
  return false;
}

// Takes the code as an argument so that callers can save errno before a later call such as close()
// overwrites it.
std::string ErrnoText(int code) {
  return std::strerror(code);
}

bool EndsWith(const std::string& text, const std::string& suffix) {
  // The length test comes first because the subtraction would wrap for a text shorter than the
  // suffix.
  return text.size() >= suffix.size() &&
         text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Makes a completed rename in `folder` survive a power cut. Some file systems cannot sync
// a folder (EINVAL); the file's own data is already on disk then.
void SyncFolder(const fs::path& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // Only logged: the rename has already taken effect, so the caller still reports success.
  if (fd < 0) {
    Log::Error("cannot open folder " + folder.string() + " to sync it: " + ErrnoText(errno));
    return;
  }
  if (::fsync(fd) != 0 && errno != EINVAL)
    Log::Error("cannot sync folder " + folder.string() + ": " + ErrnoText(errno));
  ::close(fd);
}

// write() may take fewer bytes than asked: if 4096 of 10000 go out, `data` moves on by 4096 and
// 5904 are left. Empty text succeeds without a call. On false, errno is still that of the failed
// write, and callers read it.
bool WriteAll(int fd, const std::string& text) {
  const char* data = text.data();
  std::size_t left = text.size();
  while (left > 0) {
    ssize_t written = ::write(fd, data, left);
    if (written < 0) {
      // A signal arrived before any byte was taken, so the same range is tried again.
      if (errno == EINTR) continue;
      return false;
    }
    data += written;
    left -= static_cast<std::size_t>(written);
  }
  return true;
}

}  // namespace

NativeDataFolder::NativeDataFolder(const std::string& root) {
  std::error_code ec;
  // Fixed once here, so a later change of the working directory does not move the data folder.
  root_ = fs::absolute(fs::path(root), ec);
  if (ec) root_ = fs::path(root);
  // Works on the text alone, so the root need not exist: "/srv/./a/../b" becomes "/srv/b".
  root_ = root_.lexically_normal();
}

std::string NativeDataFolder::DefaultRoot(const std::string& appName) {
  // A variable that is set but empty counts as unset and falls through to the next choice.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0')
    return (fs::path(xdg) / appName).string();
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0')
    return (fs::path(home) / ".local" / "share" / appName).string();
  return appName + "-data";
}

std::string NativeDataFolder::Root() const {
  return root_.string();
}

std::optional<fs::path> NativeDataFolder::Resolve(const std::string& relativePath, std::string* error) const {
  fs::path relative(relativePath);
  // Joining a path that starts at the root would replace `root_` altogether, so it is refused
  // before the join.
  bool escapes = relative.has_root_path();
  // Compares whole components: "a..b" passes, while "saves/../x" is refused even though it would
  // end up inside the root.
  for (const fs::path& part : relative) escapes = escapes || part == "..";
  if (escapes) {
    Fail(error, "'" + relativePath + "' is not a path inside the data folder");
    return std::nullopt;
  }
  // Joining an empty path would add a trailing separator, so the root is returned as it is.
  return relativePath.empty() ? root_ : root_ / relative;
}

bool NativeDataFolder::Exists(const std::string& relativePath) const {
  auto path = Resolve(relativePath, nullptr);
  std::error_code ec;
  // A refused path and a failed query both read as "does not exist".
  return path && fs::exists(*path, ec);
}

bool NativeDataFolder::CreateFolder(const std::string& relativePath, std::string* error) {
  auto path = Resolve(relativePath, error);
  if (!path) return false;
  std::error_code ec;
  fs::create_directories(*path, ec);
  std::error_code typeError;
  // The state of the disk decides, not the call's result: a folder that was already there is a
  // success. The separate error code keeps `ec` for the message.
  if (fs::is_directory(*path, typeError)) return true;
  return Fail(error, "cannot create folder '" + relativePath + "': " + (ec ? ec.message() : "not a folder"));
}

ReadResult NativeDataFolder::Read(const std::string& relativePath) const {
  ReadResult result;
  auto path = Resolve(relativePath, &result.error);
  if (!path) {
    result.kind = ReadResult::Kind::CannotRead;
    return result;
  }
  auto fail = [&](ReadResult::Kind kind, const std::string& reason) {
    result.kind = kind;
    result.error = "cannot read '" + relativePath + "': " + reason;
    return result;
  };
  // Non-blocking, so that opening a named pipe does not wait for a writer.
  int fd = ::open(path->c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    int code = errno;
    // Only ENOENT is Missing. PreferencesStore relies on the difference: a missing file means a
    // fresh start, an unreadable one must not be overwritten.
    return fail(code == ENOENT ? ReadResult::Kind::Missing : ReadResult::Kind::CannotRead, ErrnoText(code));
  }
  struct stat info {};
  // Asks about the open descriptor, not the path, so the file checked is the one read even if the
  // name is replaced meanwhile. A folder can be opened read-only and is turned away here.
  const bool isStated = ::fstat(fd, &info) == 0;
  // Saved before close() can change it; it has a meaning only when fstat failed.
  const int statCode = errno;
  if (!isStated || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return fail(ReadResult::Kind::CannotRead, isStated ? "not a regular file" : ErrnoText(statCode));
  }
  char buffer[16384];
  for (;;) {
    // A short read is not the end, only 0 is: with full reads, 40000 bytes arrive as 16384, 16384,
    // 7232 and then 0.
    ssize_t count = ::read(fd, buffer, sizeof buffer);
    if (count < 0) {
      if (errno == EINTR) continue;
      int code = errno;
      ::close(fd);
      // Drops what was read so far, so a failed read never hands out part of a file.
      result.text.clear();
      return fail(ReadResult::Kind::CannotRead, ErrnoText(code));
    }
    if (count == 0) break;
    result.text.append(buffer, static_cast<std::size_t>(count));
  }
  ::close(fd);
  result.kind = ReadResult::Kind::Read;
  return result;
}

std::optional<std::uint64_t> NativeDataFolder::FileSize(const std::string& relativePath,
                                                        std::string* error) const {
  auto path = Resolve(relativePath, error);
  if (!path) return std::nullopt;
  struct stat info {};
  // Needs no open descriptor, so a caller can turn down a large file before reading any of it.
  if (::stat(path->c_str(), &info) != 0) {
    Fail(error, "cannot query the size of '" + relativePath + "': " + ErrnoText(errno));
    return std::nullopt;
  }
  if (!S_ISREG(info.st_mode)) {
    Fail(error, "cannot query the size of '" + relativePath + "': not a regular file");
    return std::nullopt;
  }
  return static_cast<std::uint64_t>(info.st_size);
}

bool NativeDataFolder::WriteTextAtomic(const std::string& relativePath, const std::string& text,
                                       std::string* error) {
  auto path = Resolve(relativePath, error);
  if (!path) return false;
  // Kept in the target's folder because rename() cannot move a file between file systems.
  const fs::path temporary = path->string() + TEMPORARY_SUFFIX;
  const std::string what = "cannot write '" + relativePath + "': ";

  // O_TRUNC empties a temporary file left by an interrupted write of the same target.
  int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return Fail(error, what + ErrnoText(errno));
  // Data and size must be on disk before the rename makes the new file visible.
  bool ok = WriteAll(fd, text) && ::fsync(fd) == 0;
  int code = errno;
  // A close error counts as a failed write, but does not hide an earlier cause.
  if (::close(fd) != 0 && ok) {
    ok = false;
    code = errno;
  }
  // Replaces the target in one step; until then, and after any failure, the old file is unchanged.
  if (ok && ::rename(temporary.c_str(), path->c_str()) != 0) {
    ok = false;
    code = errno;
  }
  if (!ok) {
    ::unlink(temporary.c_str());
    return Fail(error, what + ErrnoText(code));
  }
  // Inside a batch the folder is noted once, so 20 files saved into one folder cost one folder
  // sync instead of 20. Until then the contents are on disk, but the renames may not survive a
  // power cut.
  if (batchDepth_ > 0) {
    if (std::find(unsyncedFolders_.begin(), unsyncedFolders_.end(), path->parent_path()) ==
        unsyncedFolders_.end())
      unsyncedFolders_.push_back(path->parent_path());
  } else {
    SyncFolder(path->parent_path());
  }
  return true;
}

void NativeDataFolder::EndWrites() {
  // An unmatched call does nothing. With two nested batches the first call takes the depth from 2
  // to 1 and returns; the second reaches 0 and syncs.
  if (batchDepth_ == 0 || --batchDepth_ > 0) return;
  for (const fs::path& folder : unsyncedFolders_) SyncFolder(folder);
  unsyncedFolders_.clear();
}

bool NativeDataFolder::AppendText(const std::string& relativePath, const std::string& text,
                                  std::string* error) {
  auto path = Resolve(relativePath, error);
  if (!path) return false;
  int fd = ::open(path->c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) return Fail(error, "cannot append to '" + relativePath + "': " + ErrnoText(errno));
  // There is no temporary file here, so a failure partway can leave the first part of the text in
  // the file.
  bool ok = WriteAll(fd, text);
  int code = errno;
  if (::close(fd) != 0 && ok) {
    ok = false;
    code = errno;
  }
  if (!ok) return Fail(error, "cannot append to '" + relativePath + "': " + ErrnoText(code));
  return true;
}

bool NativeDataFolder::Rename(const std::string& fromRelative, const std::string& toRelative,
                              std::string* error) {
  auto from = Resolve(fromRelative, error);
  auto to = Resolve(toRelative, error);
  if (!from || !to) return false;
  if (::rename(from->c_str(), to->c_str()) != 0)
    return Fail(error, "cannot rename '" + fromRelative + "' to '" + toRelative + "': " + ErrnoText(errno));
  // Done at once, even inside a batch. A move between folders changes both of them, so both are
  // synced.
  SyncFolder(to->parent_path());
  if (from->parent_path() != to->parent_path()) SyncFolder(from->parent_path());
  return true;
}

// Must not run while a WriteTextAtomic is at work in the same folder: its temporary file would
// look like a leftover and the rename would fail.
void NativeDataFolder::RemoveInterruptedWrites(const std::string& relativeFolder) {
  auto path = Resolve(relativeFolder, nullptr);
  if (!path) return;
  // Names are collected first and removed after the walk, since changing a folder during iteration
  // leaves it unspecified what the iterator still sees.
  std::vector<std::string> leftovers;
  std::error_code ec;
  for (fs::directory_iterator it(*path, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code typeError;
    std::string name = it->path().filename().string();
    if (EndsWith(name, TEMPORARY_SUFFIX) && it->is_regular_file(typeError))
      leftovers.push_back(std::move(name));
  }
  for (const std::string& name : leftovers) {
    const std::string relative = Join(relativeFolder, name);
    if (::unlink((*path / name).c_str()) == 0)
      Log::Info("removed '" + relative + "', left by a write that was cut short");
    else
      Log::Error("cannot remove '" + relative + "', left by a write that was cut short: " + ErrnoText(errno));
  }
}

std::vector<std::string> NativeDataFolder::List(const std::string& relativeFolder) const {
  std::vector<std::string> names;
  auto path = Resolve(relativeFolder, nullptr);
  if (!path) return names;
  std::error_code ec;
  for (fs::directory_iterator it(*path, ec), end; !ec && it != end; it.increment(ec)) {
    // Kept apart from `ec`, so that one entry that cannot be queried is skipped without ending the
    // walk.
    std::error_code typeError;
    if (!it->is_regular_file(typeError)) continue;
    std::string name = it->path().filename().string();
    if (!EndsWith(name, TEMPORARY_SUFFIX)) names.push_back(std::move(name));
  }
  // Directory order is unspecified; sorting gives callers the same order each time.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace engine
