/*
 * Binds the JSON name "TotalScore" to the record's single field, which is also what
 * InitDefaultData sets back to zero.
 */
#include "persistence/UserStats.h"
#include "persistence/LibraryNames.h"

namespace VarnelCommon::UserProfile {

void UserStats::Describe(engine::json::Members<UserStats>& members) {
  members.Type("VarnelCommon.UserProfile.UserStats", VarnelCommon::SaveSystem::names::SHARED_LIBRARY);
  members.Add("TotalScore", &UserStats::TotalScore);
}

void UserStats::InitDefaultData() {
  TotalScore = 0;
}

}  // namespace VarnelCommon::UserProfile
