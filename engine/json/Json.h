// The JSON value type of the save-file format and its read error. Save files keep member
// order, so the value type is nlohmann's insertion-ordered document. Depends on nlohmann-json.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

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

// Values of the right kind but outside what their member may hold, each naming its member
// path. A reader given such a list records them there, leaves those members as they were
// and goes on; a reader given none (nullptr) throws the first one instead.
using Rejections = std::vector<ReadError>;

// Reports a value outside its member's range (see Rejections).
inline void Reject(Rejections* rejected, ReadError error) {
  if (rejected == nullptr) throw error;
  rejected->push_back(std::move(error));
}

// Runs `read` for the value held under `member`: a ReadError it throws, and every rejection
// it records, get `member` in front of their path.
template <class Read>
void ReadWithin(const std::string& member, Rejections* rejected, Read&& read) {
  const std::size_t before = rejected == nullptr ? 0 : rejected->size();
  try {
    read();
  } catch (const ReadError& e) {
    throw e.Within(member);
  }
  if (rejected == nullptr) return;
  for (std::size_t i = before; i < rejected->size(); ++i) (*rejected)[i] = (*rejected)[i].Within(member);
}

}  // namespace engine::json
