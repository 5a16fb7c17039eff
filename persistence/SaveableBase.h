// Base of every saved record: a plain object whose described members (engine/json) are
// written as one JSON file by the DataContainer. A record class derives from SaveableBase,
// lists its members in `static void Describe(engine::json::Members<Self>&)` and ends its
// body with SAVEABLE_RECORD(Self). Depends on engine/json only.
#pragma once

#include <string>
#include <string_view>

#include "engine/json/Members.h"

namespace VarnelCommon::SaveSystem {

class SaveableBase {
 public:
  virtual ~SaveableBase() = default;

  // Sets every member to its starting value and creates the record's collections; runs
  // before every load and before the first save. The base does nothing.
  virtual void InitDefaultData() {}

  // The record as save-file text: "$type" first, then the members in declaration order.
  std::string SerializeData() const;
  // Fills the record from save-file text, member by member (engine::json::ReadError when the
  // text does not fit; the members read before the failure keep their new values). Values
  // out of their member's range go to `rejected`, those members keeping their values; with
  // no list the first one is thrown as a ReadError.
  void DeserializeData(std::string_view text, engine::json::Rejections* rejected = nullptr);

  // "Game.Data.PlayerData".
  std::string FullName() const { return RecordDescription().FullName(); }
  // "PlayerData": names the record's file.
  std::string ClassName() const { return RecordDescription().ClassName(); }

 private:
  // Written by SAVEABLE_RECORD.
  virtual engine::json::Json RecordJson() const = 0;
  virtual void FillFromJson(const engine::json::Json& object, engine::json::Rejections* rejected) = 0;
  virtual const engine::json::RecordName& RecordDescription() const = 0;
};

}  // namespace VarnelCommon::SaveSystem

// Connects a described record class to SaveableBase. Put it last in the class body: it
// leaves the access at private.
#define SAVEABLE_RECORD(Type)                                                                            \
 private:                                                                                                \
  ::engine::json::Json RecordJson() const override {                                                     \
    return ::engine::json::MembersOf<Type>().Write(*this);                                               \
  }                                                                                                      \
  void FillFromJson(const ::engine::json::Json& object, ::engine::json::Rejections* rejected) override { \
    ::engine::json::MembersOf<Type>().ReadMembers(object, *this, rejected);                              \
  }                                                                                                      \
  const ::engine::json::RecordName& RecordDescription() const override {                                 \
    return ::engine::json::MembersOf<Type>();                                                            \
  }
