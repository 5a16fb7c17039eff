// Whole save documents: a described record to save-file text and back. Reading fills the
// existing record in place; the root's "$type" plays no part in it.
#pragma once

#include <string>
#include <string_view>

#include "engine/json/Format.h"
#include "engine/json/Members.h"

namespace engine::json {

template <Described T>
std::string ToText(const T& record) {
  return Dump(MembersOf<T>().Write(record));
}

// Parses `text` and fills `record`; a ReadError leaves the members read before it changed.
// Out-of-range values go to `rejected` (thrown when it is null).
template <Described T>
void FromText(std::string_view text, T& record, Rejections* rejected = nullptr) {
  MembersOf<T>().ReadMembers(Parse(text), record, rejected);
}

}  // namespace engine::json
