/*
 * Ties saved JSON names to the record's fields and fills a new record: Describe binds each name to
 * a member pointer, and InitDefaultData overwrites all three fields.
 */
#include "persistence/UserData.h"
#include "persistence/LibraryNames.h"

namespace VarnelCommon::UserProfile {

void UserData::Describe(engine::json::Members<UserData>& members) {
  members.Type("VarnelCommon.UserProfile.UserData", VarnelCommon::SaveSystem::names::SHARED_LIBRARY);
  members.Add("Name", &UserData::Name);
  members.Add("EquippedItemIds", &UserData::EquippedItemIds);
  members.Add("Level", &UserData::Level, engine::json::NOT_NEGATIVE);
}

void UserData::InitDefaultData() {
  Name = "Player";
  EquippedItemIds = {};
  Level = 0;
}

}  // namespace VarnelCommon::UserProfile
