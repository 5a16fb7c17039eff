// The save container: owns every registered record, loads each from its file in the
// "Saves" folder of the data folder when it is registered, hands records out by type and
// writes them all back on Save(). One file per record class, "<ClassName>.sav".
// Depends on engine/platform (data folder contract), engine/core (log, trace), engine/json.
#pragma once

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

class DataContainer {
 public:
  using Deps = engine::di::Deps<engine::DataFolder>;

  // The save folder, relative to the data folder.
  static const std::string SaveLocation;
  static const std::string FileExtension;

  explicit DataContainer(engine::DataFolder& dataFolder);
  DataContainer(const DataContainer&) = delete;
  DataContainer& operator=(const DataContainer&) = delete;

  // Stores `saveable` under T and loads it from its file at once (or writes a defaulted
  // file when there is none). Throws "<full name> already exist in container." when T is
  // already registered; the first record stays.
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

  // Writes every record, in registration order. A record that cannot be written logs an
  // error line and keeps its previous file; the others are still written. True when all were.
  bool Save();
  // Reads every record again from its file.
  void LoadAll();

  // The steps of loading and saving one record.
  void Load(std::type_index type);
  // Writes the record's file; false (with an error line) when it could not be written.
  bool SaveContainer(const SaveableBase& record);
  // Defaults the record, then fills it from its file; throws when the file cannot be read
  // or does not fit the record.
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
  };

  SaveableBase* Find(std::type_index type) const;
  // Renames an unreadable file out of the way so that nothing overwrites it; false when it
  // could not be moved.
  bool SetAside(const std::string& path, const std::string& reason);
  bool WriteFile(const SaveableBase& record);

  engine::DataFolder& dataFolder_;
  std::vector<Entry> registeredSaveable_;  // registration order
};

}  // namespace VarnelCommon::SaveSystem
