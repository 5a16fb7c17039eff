#include "fuzz/FuzzTargets.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/json/Format.h"
#include "engine/json/Serializer.h"
#include "game/creation/PlayerData.h"
#include "persistence/SerializableDictionary.h"
#include "persistence/UserData.h"
#include "persistence/UserInventory.h"
#include "persistence/UserStats.h"

namespace fuzz {
namespace {

using engine::json::Members;

// Shapes the quest and analytics records use: int-keyed dictionaries of nested records,
// 64-bit integers, booleans, lists.
struct Entry {
  std::int32_t Progress = 0;
  bool GettingReward = false;
  std::vector<std::string> Tags;

  static void Describe(Members<Entry>& m) {
    m.Type("Fuzz.Entry", "Fuzz");
    m.Add("Progress", &Entry::Progress);
    m.Add("GettingReward", &Entry::GettingReward);
    m.Add("Tags", &Entry::Tags);
  }
};

struct Mixed : VarnelCommon::SaveSystem::SaveableBase {
  std::int64_t installTime = 0;
  double ratio = 0.0;
  VarnelCommon::Common::Types::SerializableDictionary<std::int32_t, Entry> ActiveQuests;
  std::vector<double> Samples;

  static void Describe(Members<Mixed>& m) {
    m.Type("Fuzz.Mixed", "Fuzz");
    m.Add("installTime", &Mixed::installTime);
    m.Add("ratio", &Mixed::ratio);
    m.Add("ActiveQuests", &Mixed::ActiveQuests);
    m.Add("Samples", &Mixed::Samples);
  }

  SAVEABLE_RECORD(Mixed)
};

[[noreturn]] void Fault(const char* what, const std::string& detail) {
  std::fprintf(stderr, "fuzz fault: %s\n%s\n", what, detail.c_str());
  std::abort();
}

// Reads as the save container does: values out of range are rejected and the reading goes on.
template <class Record>
void ReadWriteRead(std::string_view text) {
  Record record;
  record.InitDefaultData();
  engine::json::Rejections rejected;
  try {
    record.DeserializeData(text, &rejected);
  } catch (const engine::json::ReadError&) {
    return;
  }
  const std::string written = record.SerializeData();
  Record again;
  again.InitDefaultData();
  try {
    // Strict: whatever was kept is in range, so nothing written may be rejected.
    again.DeserializeData(written);
  } catch (const engine::json::ReadError& e) {
    Fault("a written record does not read back", std::string(e.what()) + "\n" + written);
  }
  if (again.SerializeData() != written) Fault("a record changed on its way through a file", written);
}

// The nesting of a parsed document, walked with a stack of its own: the reference the
// bracket count that guards the parser is checked against.
std::size_t DepthOf(const engine::json::Json& document) {
  std::size_t deepest = 0;
  std::vector<std::pair<const engine::json::Json*, std::size_t>> pending{{&document, 0}};
  while (!pending.empty()) {
    auto [value, depth] = pending.back();
    pending.pop_back();
    if (!value->is_structured()) continue;
    deepest = std::max(deepest, depth + 1);
    for (const engine::json::Json& child : *value) pending.push_back({&child, depth + 1});
  }
  return deepest;
}

// A text nested beyond the limit is refused before the parser sees it, and no escape or
// string hides a level of a parsed document from the count.
void CheckDepth(std::string_view text) {
  const std::size_t counted = engine::json::NestingDepth(text);
  try {
    const engine::json::Json document = engine::json::Parse(text);
    if (counted > engine::json::MAX_DEPTH)
      Fault("a document beyond the depth limit was parsed", std::string(text));
    // More counted than parsed is possible: a repeated member name keeps only the last value.
    if (DepthOf(document) > counted) Fault("the bracket count missed a level", std::string(text));
  } catch (const engine::json::ReadError&) {
  }
}

void CheckDouble(double value) {
  if (!std::isfinite(value)) return;
  const std::string text = engine::json::FormatDouble(value);
  if (text.find('.') == std::string::npos) Fault("a double written without a decimal point", text);
  double back = engine::json::Parse(text).get<double>();
  std::uint64_t bits = 0, backBits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  std::memcpy(&backBits, &back, sizeof backBits);
  if (backBits != bits) Fault("a double did not read back exactly", text);
}

}  // namespace

int FuzzSaveReader(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  CheckDepth(text);
  ReadWriteRead<Game::Data::PlayerData>(text);
  ReadWriteRead<VarnelCommon::UserProfile::UserInventory>(text);
  ReadWriteRead<VarnelCommon::UserProfile::UserData>(text);
  ReadWriteRead<VarnelCommon::UserProfile::UserStats>(text);
  ReadWriteRead<Mixed>(text);
  return 0;
}

int FuzzNumberFormat(const std::uint8_t* data, std::size_t size) {
  if (size >= sizeof(double)) {
    double value;
    std::memcpy(&value, data, sizeof value);
    CheckDouble(value);
  }
  std::string text(reinterpret_cast<const char*>(data), size);
  CheckDouble(std::strtod(text.c_str(), nullptr));
  return 0;
}

}  // namespace fuzz
