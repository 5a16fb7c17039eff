/*
 * Describes the saved record's type and field for JSON; the key must match the one in existing
 * save files.
 */
#include "modules/rate/RateUsData.h"

#include "persistence/LibraryNames.h"

namespace VarnelCommon::RateUs {

void RateUsData::Describe(engine::json::Members<RateUsData>& members) {
  members.Type("VarnelCommon.RateUs.RateUsData", SaveSystem::names::SHARED_LIBRARY);
  members.Add("wasRated", &RateUsData::wasRated);
}

}  // namespace VarnelCommon::RateUs
