/*
 * Keeps the registered records in memory and moves them to and from their files. Registration and
 * LoadAll go through Load, which chooses between reading the file, writing a fresh one and
 * starting from defaults; Save goes through SaveContainer. The two sides meet in Entry::leftAlone:
 * Load fills it when the file on disk must stay as it is, and SaveContainer refuses to write while
 * it is filled.
 */
#include "persistence/DataContainer.h"

#include <optional>

#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/json/Json.h"

namespace VarnelCommon::SaveSystem {

const std::string DataContainer::SaveLocation = "Saves";
const std::string DataContainer::FileExtension = ".sav";

DataContainer::DataContainer(engine::DataFolder& dataFolder) : dataFolder_(dataFolder) {}

// Matches the exact type given at registration; asking for a base class of a registered record
// finds nothing.
SaveableBase* DataContainer::Find(std::type_index type) const {
  for (const Entry& entry : registeredSaveable_)
    if (entry.type == type) return entry.record.get();
  return nullptr;
}

// Matches by address, so a copy of a registered record has no entry.
DataContainer::Entry* DataContainer::FindEntry(const SaveableBase& record) {
  for (Entry& entry : registeredSaveable_)
    if (entry.record.get() == &record) return &entry;
  return nullptr;
}

std::string DataContainer::GetContainerName(const SaveableBase& record) const {
  return record.ClassName() + FileExtension;
}

std::string DataContainer::GetContainerPath(const SaveableBase& record) const {
  return engine::DataFolder::Join(SaveLocation, GetContainerName(record));
}

void DataContainer::Load(std::type_index type) {
  SaveableBase* record = Find(type);
  if (record == nullptr) throw std::logic_error("Load of a record type that is not registered");
  if (!hasRemovedInterruptedWrites_) {
    // Temporaries of saves cut short by a kill; the files they were meant to replace are whole.
    dataFolder_.RemoveInterruptedWrites(SaveLocation);
    hasRemovedInterruptedWrites_ = true;
  }
  Entry& entry = *FindEntry(*record);
  // Each load starts with a clear slate: a reason kept from an earlier load stops blocking saves
  // unless this load sets one again.
  entry.leftAlone.clear();
  const std::string path = GetContainerPath(*record);
  if (!dataFolder_.Exists(path)) {
    CreateNewSaveFile(*record);
    return;
  }
  std::string reason;
  try {
    LoadSaveFile(*record);
    return;
  } catch (const UnreadableSaveFile& e) {
    // The file itself may be fine (a permission, a passing I/O error): replacing it with
    // defaults would lose the player's data, so it stays untouched for the whole run.
    entry.leftAlone = e.what();
    engine::Log::Error(std::string(e.what()) +
                       "; the file is left as it is and not written in this run, and the record starts from "
                       "its defaults");
    // The record already holds its defaults here, because LoadSaveFile sets them before any step
    // that throws this error.
    return;
  } catch (const OversizedSaveFile& e) {
    reason = e.what();
  } catch (const engine::json::ReadError& e) {
    reason = e.what();
  }
  if (SetAside(path, reason)) {
    // The old file is kept under another name: start this record afresh, with a file.
    CreateNewSaveFile(*record);
  } else {
    // A failed read may have filled some members already, so the defaults are set again.
    record->InitDefaultData();
    entry.leftAlone = "it cannot be read and could not be set aside";
  }
}

SaveableBase& DataContainer::LoadSaveFile(SaveableBase& record) {
  const std::string path = GetContainerPath(record);
  record.InitDefaultData();
  // The size first: an oversized file is never read into memory.
  std::string error;
  std::optional<std::uint64_t> size = dataFolder_.FileSize(path, &error);
  // The limit itself is accepted: 1048576 bytes are read, 1048577 are refused.
  if (size && *size > MAX_SAVE_FILE_SIZE)
    throw OversizedSaveFile(std::to_string(*size) + " bytes, over the limit of " +
                            std::to_string(MAX_SAVE_FILE_SIZE) + " bytes for a save file");
  engine::ReadResult read = dataFolder_.Read(path);
  // Load saw the file a moment ago, but it can vanish before this read.
  if (read.kind == engine::ReadResult::Kind::Missing) {
    CreateNewSaveFile(record);
    return record;
  }
  if (read.kind == engine::ReadResult::Kind::CannotRead) throw UnreadableSaveFile(read.error);
  // The read worked but the size is unknown, so the limit was never checked; the text is not
  // parsed.
  if (!size) throw UnreadableSaveFile(error);
  engine::json::Rejections rejected;
  record.DeserializeData(read.text, &rejected);
  for (const engine::json::ReadError& value : rejected)
    engine::Log::Error(path + ": " + value.what() + "; that member starts from its default");
  return record;
}

bool DataContainer::SetAside(const std::string& path, const std::string& reason) {
  std::string kept;
  // Takes the first free number, so earlier kept files are not overwritten: with ".unreadable-1"
  // present, the file becomes ".unreadable-2".
  for (int n = 1;; ++n) {
    kept = path + ".unreadable-" + std::to_string(n);
    if (!dataFolder_.Exists(kept)) break;
  }
  std::string error;
  if (!dataFolder_.Rename(path, kept, &error)) {
    engine::Log::Error(path + " cannot be read (" + reason + ") and cannot be set aside (" + error +
                       "); it is left in place and not written in this run, and the record starts from its "
                       "defaults");
    return false;
  }
  engine::Log::Error(path + " cannot be read (" + reason + "); it is kept as " + kept +
                     " and the record starts from its defaults");
  return true;
}

void DataContainer::CreateNewSaveFile(SaveableBase& record) {
  std::string error;
  // A failure here is only logged; the write below is still tried and reports its own result.
  if (!dataFolder_.CreateFolder(SaveLocation, &error)) engine::Log::Error(error);
  record.InitDefaultData();
  WriteFile(record);
}

bool DataContainer::SaveContainer(const SaveableBase& record) {
  // A record without an entry has no reason to hold back and goes straight to WriteFile.
  const Entry* entry = FindEntry(record);
  if (entry != nullptr && !entry->leftAlone.empty()) {
    engine::Log::Error(GetContainerPath(record) +
                       " is not saved: the file there is left as it is in this run (" + entry->leftAlone +
                       ")");
    return false;
  }
  return WriteFile(record);
}

bool DataContainer::WriteFile(const SaveableBase& record) {
  std::string text;
  try {
    // Serializing can throw, for example on a dictionary holding the key "$type". Catching it here
    // lets Save go on to the other records, and this record's file has not been touched yet.
    text = record.SerializeData();
  } catch (const std::exception& e) {
    engine::Log::Error("cannot write " + GetContainerPath(record) + ": " + e.what());
    return false;
  }
  std::string error;
  if (!dataFolder_.WriteTextAtomic(GetContainerPath(record), text, &error)) {
    engine::Log::Error(error.empty() ? "cannot write " + GetContainerPath(record) : error);
    return false;
  }
  engine::Trace::Write("save", {{"file", GetContainerName(record)}});
  return true;
}

bool DataContainer::Save() {
  // The records' renames are synced to disk once, after the last one.
  struct Batch {
    engine::DataFolder& folder;
    explicit Batch(engine::DataFolder& f) : folder(f) { folder.BeginWrites(); }
    // Ending the batch in the destructor closes it on every way out of Save, exceptions included.
    ~Batch() { folder.EndWrites(); }
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;
  } batch(dataFolder_);
  bool allWritten = true;
  // SaveContainer stands on the left of && so that it runs for every record; the other way round,
  // the first failure would skip all later ones.
  for (const Entry& entry : registeredSaveable_) allWritten = SaveContainer(*entry.record) && allWritten;
  return allWritten;
}

void DataContainer::LoadAll() {
  for (const Entry& entry : registeredSaveable_) Load(entry.type);
}

}  // namespace VarnelCommon::SaveSystem
