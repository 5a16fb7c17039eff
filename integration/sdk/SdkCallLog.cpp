/*
 * Appends each record as one line of JSON to a file in the data folder, creating the subfolder on
 * the first write. Failures are logged and never reach the caller.
 */
#include "integration/sdk/SdkCallLog.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"

namespace Integration::Sdk {

SdkCallLog::SdkCallLog(engine::DataFolder* folder, std::string fileName)
    : folder_(folder), fileName_(std::move(fileName)) {}

std::string SdkCallLog::Path() const {
  return engine::DataFolder::Join(FOLDER, fileName_);
}

void SdkCallLog::Write(const nlohmann::ordered_json& line) {
  if (folder_ == nullptr) return;
  std::string error;
  // After a failure hasFolder_ stays false, so the next Write tries again.
  if (!hasFolder_) {
    hasFolder_ = folder_->CreateFolder(FOLDER, &error);
    if (!hasFolder_) {
      engine::Log::Error("SDK stand-in record " + Path() + ": " + error);
      return;
    }
  }
  // Indent -1 keeps the record on one line, and invalid UTF-8 is replaced where dump would
  // otherwise throw.
  if (!folder_->AppendText(
          Path(), line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n", &error))
    engine::Log::Error("SDK stand-in record " + Path() + ": " + error);
}

}  // namespace Integration::Sdk
