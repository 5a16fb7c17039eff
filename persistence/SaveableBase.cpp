#include "persistence/SaveableBase.h"

#include "engine/json/Format.h"

namespace VarnelCommon::SaveSystem {

std::string SaveableBase::SerializeData() const {
  return engine::json::Dump(RecordJson());
}

void SaveableBase::DeserializeData(std::string_view text) {
  FillFromJson(engine::json::Parse(text));
}

}  // namespace VarnelCommon::SaveSystem
