// The save container: owns every registered record, loads each from its file in the
// "Saves" folder of the data folder when it is registered, hands records out by type and
// writes them all back on Save(). One file per record class, "<ClassName>.sav".
// Depends on engine/platform (data folder contract), engine/core (log, trace), engine/json.
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/di/Deps.h"
#include "engine/platform/DataFolder.h"
#include "persistence/SaveableBase.h"

namespace VarnelCommon::SaveSystem {

// A record's file that is there but cannot be opened or read (permissions, an I/O error, not a
// file): it is left as it is. The message is the data folder's reason, naming the file.
class UnreadableSaveFile : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A record's file larger than DataContainer::MAX_SAVE_FILE_SIZE; it was not read.
class OversizedSaveFile : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class DataContainer {
 public:
  using Deps = engine::di::Deps<engine::DataFolder>;

  // The save folder, relative to the data folder.
  static const std::string SaveLocation;
  static const std::string FileExtension;
  // Largest record file that is read, in bytes. Records take a few hundred bytes to a few
  // kilobytes; a parsed document takes dozens of times its file's size in memory, so a file
  // beyond this is set aside unread rather than exhausting memory.
  static constexpr std::uint64_t MAX_SAVE_FILE_SIZE = 1024 * 1024;

  explicit DataContainer(engine::DataFolder& dataFolder);
  DataContainer(const DataContainer&) = delete;
  DataContainer& operator=(const DataContainer&) = delete;

  // Stores `saveable` under T and loads it from its file at once (or writes a defaulted
  // file when there is none). Throws "<full name> already exist in container." when T is
  // already registered; the first record stays. A file that cannot be read starts the record
  // from its defaults with an error line: an unparsable, too deep or too large one is kept
  // aside as "<name>.sav.unreadable-N", one that cannot be opened or read is left where it
  // is and not written in this run.
  template <class T>
  DataContainer& RegisterSaveable(std::unique_ptr<T> saveable) {
    static_assert(std::is_base_of_v<SaveableBase, T>, "saved records derive from SaveableBase");
    const std::type_index type(typeid(T));
    if (Find(type) != nullptr)
      throw std::runtime_error(engine::json::MembersOf<T>().FullName() + " already exist in container.");
    registeredSaveable_.push_back({type, std::move(saveable)});
    Load(type);
    return *this;
  }

  // The registered record of type T; throws "not found <full name> in container" when none.
  template <class T>
  T& GetData() {
    SaveableBase* record = Find(std::type_index(typeid(T)));
    if (record == nullptr)
      throw std::runtime_error("not found " + engine::json::MembersOf<T>().FullName() + " in container");
    return static_cast<T&>(*record);
  }

  // Whether a record of type T is registered (a scene installed again finds its record there).
  template <class T>
  bool IsRegistered() const {
    return Find(std::type_index(typeid(T))) != nullptr;
  }
  // Writes every record, in registration order. A record that cannot be written, or whose
  // file is left alone in this run, logs an error line and keeps its previous file; the
  // others are still written. True when all were.
  bool Save();
  // Reads every record again from its file.
  void LoadAll();

  // The steps of loading and saving one record.
  void Load(std::type_index type);
  // Writes the record's file; false (with an error line) when it could not be written or
  // is left alone in this run.
  bool SaveContainer(const SaveableBase& record);
  // Defaults the record, then fills it from its file (a file gone meanwhile is created as
  // by CreateNewSaveFile). A value outside its member's range is an error line and the
  // member keeps its default. Throws UnreadableSaveFile, OversizedSaveFile, or
  // engine::json::ReadError when the text does not fit the record.
  SaveableBase& LoadSaveFile(SaveableBase& record);
  // Creates the save folder, defaults the record and writes it.
  void CreateNewSaveFile(SaveableBase& record);
  // "Saves/PlayerData.sav", relative to the data folder.
  std::string GetContainerPath(const SaveableBase& record) const;
  // "PlayerData.sav".
  std::string GetContainerName(const SaveableBase& record) const;

 private:
  struct Entry {
    std::type_index type;
    std::unique_ptr<SaveableBase> record;
    // Why the record's file must not be written in this run; empty when it may be.
    std::string leftAlone;
  };

  SaveableBase* Find(std::type_index type) const;
  Entry* FindEntry(const SaveableBase& record);
  // Renames an unreadable file out of the way so that nothing overwrites it; false when it
  // could not be moved.
  bool SetAside(const std::string& path, const std::string& reason);
  bool WriteFile(const SaveableBase& record);

  engine::DataFolder& dataFolder_;
  std::vector<Entry> registeredSaveable_;  // registration order
  bool hasRemovedInterruptedWrites_ = false;
};

}  // namespace VarnelCommon::SaveSystem
