// Unix seconds and the countdown text used by session analytics and the daily quests.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

namespace VarnelCommon::Common::Extensions {

using DateTime = std::chrono::system_clock::time_point;

struct DateTimeExtensions {
  // Seconds since 1970-01-01 00:00:00, truncated toward zero to 32 bits.
  static std::int32_t ToUnixTime(DateTime dateTime);
  static DateTime FromUnixTime(double seconds);
  // "hh:mm:ss" of a duration; the hours are those within the day (a day part is dropped).
  static std::string ToHhMmSs(double seconds);
};

}  // namespace VarnelCommon::Common::Extensions
