// The kinds of events a game reports to the quest module; the daily quests and achievements
// whose triggers name a kind advance when it is reported.
#pragma once

#include <cstdint>
#include <string>

namespace VarnelCommon::Quest::Scripts::Data {

enum class EventType : std::int32_t {
  CompleteAchievement = 0,
  TestType = 1,
  TestType1 = 2,
};

// The member's name ("TestType"), or the number for a value outside the enumeration.
std::string ToString(EventType type);

}  // namespace VarnelCommon::Quest::Scripts::Data
