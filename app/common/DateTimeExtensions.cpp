/*
 * Converts between clock time points and Unix seconds and formats durations as text, without any
 * shared state.
 */
#include "app/common/DateTimeExtensions.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace VarnelCommon::Common::Extensions {

std::int32_t DateTimeExtensions::ToUnixTime(DateTime dateTime) {
  using namespace std::chrono;
  double seconds = duration<double>(dateTime.time_since_epoch()).count();
  // Drops the fraction toward zero, so -1.5 becomes -1, not -2.
  double truncated = std::trunc(seconds);
  // Out-of-range instants saturate instead of wrapping into a meaningless value.
  if (truncated > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
  if (truncated < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(truncated);
}

DateTime DateTimeExtensions::FromUnixTime(double seconds) {
  using namespace std::chrono;
  return DateTime(duration_cast<system_clock::duration>(duration<double>(seconds)));
}

std::string DateTimeExtensions::ToHhMmSs(double seconds) {
  // The sign is dropped as well as the fraction. For example, 90061 seconds leaves 3661 within the
  // day, which prints as "01:01:01".
  long long total = static_cast<long long>(std::trunc(std::fabs(seconds)));
  long long withinDay = total % 86400;
  // Eight characters and the terminator fit, because withinDay stays below 86400.
  char text[16];
  std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", withinDay / 3600, (withinDay / 60) % 60,
                withinDay % 60);
  return text;
}

}  // namespace VarnelCommon::Common::Extensions
