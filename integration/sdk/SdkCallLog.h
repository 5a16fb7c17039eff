// The record of what a local SDK stand-in received: one JSON object per line, appended to its
// own file under "Analytics/" in the data folder, so a person can read what would have been
// sent. Without a folder nothing is recorded. A line that cannot be written is reported as an
// error line. Depends on engine/platform, engine/core (log) and nlohmann-json.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace engine {
class DataFolder;
}

namespace Integration::Sdk {

class SdkCallLog {
 public:
  // The records' folder, relative to the data folder.
  static constexpr const char* FOLDER = "Analytics";

  // Lines go to "Analytics/<fileName>" in `folder` (which must outlive the log), or nowhere when null.
  SdkCallLog(engine::DataFolder* folder, std::string fileName);

  void Write(const nlohmann::ordered_json& line);
  // "Analytics/Firebase.jsonl".
  std::string Path() const;

 private:
  engine::DataFolder* folder_ = nullptr;
  std::string fileName_;
  bool hasFolder_ = false;  // the records' folder was made
};

}  // namespace Integration::Sdk
