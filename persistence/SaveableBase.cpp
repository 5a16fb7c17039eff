/*
 * Turns a record into JSON text and back through the private virtuals that SAVEABLE_RECORD writes
 * for each class.
 */
#include "persistence/SaveableBase.h"

#include "engine/json/Format.h"

namespace VarnelCommon::SaveSystem {

std::string SaveableBase::SerializeData() const {
  return engine::json::Dump(RecordJson());
}

void SaveableBase::DeserializeData(std::string_view text, engine::json::Rejections* rejected) {
  // Parsing finishes before any member is set, so malformed JSON leaves the record unchanged.
  FillFromJson(engine::json::Parse(text), rejected);
}

}  // namespace VarnelCommon::SaveSystem
