#include "persistence/DataContainer.h"

#include <optional>

#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/json/Json.h"

namespace VarnelCommon::SaveSystem {
namespace {

// A record file that exists but cannot be read.
class UnreadableFile : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace

const std::string DataContainer::SaveLocation = "Saves";
const std::string DataContainer::FileExtension = ".sav";

DataContainer::DataContainer(engine::DataFolder& dataFolder) : dataFolder_(dataFolder) {}

SaveableBase* DataContainer::Find(std::type_index type) const {
  for (const Entry& entry : registeredSaveable_)
    if (entry.type == type) return entry.record.get();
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
  const std::string path = GetContainerPath(*record);
  if (!dataFolder_.Exists(path)) {
    CreateNewSaveFile(*record);
    return;
  }
  std::string reason;
  try {
    LoadSaveFile(*record);
    return;
  } catch (const UnreadableFile& e) {
    reason = e.what();
  } catch (const engine::json::ReadError& e) {
    reason = e.what();
  }
  if (SetAside(path, reason)) {
    // The old file is kept under another name: start this record afresh, with a file.
    CreateNewSaveFile(*record);
  } else {
    record->InitDefaultData();
  }
}

SaveableBase& DataContainer::LoadSaveFile(SaveableBase& record) {
  const std::string path = GetContainerPath(record);
  record.InitDefaultData();
  std::string error;
  std::optional<std::string> text = dataFolder_.ReadText(path, &error);
  if (!text) throw UnreadableFile(error);
  record.DeserializeData(*text);
  return record;
}

bool DataContainer::SetAside(const std::string& path, const std::string& reason) {
  std::string kept;
  for (int n = 1;; ++n) {
    kept = path + ".unreadable-" + std::to_string(n);
    if (!dataFolder_.Exists(kept)) break;
  }
  std::string error;
  if (!dataFolder_.Rename(path, kept, &error)) {
    engine::Log::Error(path + " cannot be read (" + reason + ") and cannot be set aside (" + error +
                       "); it is left in place and the record starts from its defaults");
    return false;
  }
  engine::Log::Error(path + " cannot be read (" + reason + "); it is kept as " + kept +
                     " and the record starts from its defaults");
  return true;
}

void DataContainer::CreateNewSaveFile(SaveableBase& record) {
  std::string error;
  if (!dataFolder_.CreateFolder(SaveLocation, &error)) engine::Log::Error(error);
  record.InitDefaultData();
  WriteFile(record);
}

bool DataContainer::SaveContainer(const SaveableBase& record) {
  return WriteFile(record);
}

bool DataContainer::WriteFile(const SaveableBase& record) {
  std::string text;
  try {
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
  bool allWritten = true;
  for (const Entry& entry : registeredSaveable_) allWritten = SaveContainer(*entry.record) && allWritten;
  return allWritten;
}

void DataContainer::LoadAll() {
  for (const Entry& entry : registeredSaveable_) Load(entry.type);
}

}  // namespace VarnelCommon::SaveSystem
