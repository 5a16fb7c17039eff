// The JSON value type of the save-file format and its read error. Save files keep member
// order, so the value type is nlohmann's insertion-ordered document. Depends on nlohmann-json.
#pragma once

#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

namespace engine::json {

using Json = nlohmann::ordered_json;

// A document that does not fit the value it is read into. The message names the member
// path first: "EquippedItemIds.hat: expected text, found number".
class ReadError : public std::runtime_error {
 public:
  explicit ReadError(const std::string& reason, const std::string& path = {})
      : std::runtime_error(path.empty() ? reason : path + ": " + reason), reason_(reason), path_(path) {}

  // The same error seen from the object that holds `member`.
  ReadError Within(const std::string& member) const {
    return ReadError(reason_, path_.empty() ? member : member + "." + path_);
  }

  const std::string& Reason() const { return reason_; }
  const std::string& Path() const { return path_; }

 private:
  std::string reason_;
  std::string path_;
};

// "an integer", "text", "an object", ... for messages about the kind of value found.
std::string KindOf(const Json& value);

}  // namespace engine::json
