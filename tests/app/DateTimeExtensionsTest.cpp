/*
 * Checks the conversion between time points and whole Unix seconds, and the clock text made from a
 * number of seconds.
 */
#include "app/common/DateTimeExtensions.h"

#include <gtest/gtest.h>

namespace {

using VarnelCommon::Common::Extensions::DateTimeExtensions;

TEST(DateTimeExtensions, UnixTimeTruncatesTowardZero) {
  using namespace std::chrono;
  auto at = [](double s) { return DateTimeExtensions::FromUnixTime(s); };
  // Truncation and flooring differ only below zero: -1.9 becomes -1 here, where flooring would
  // give -2.
  EXPECT_EQ(DateTimeExtensions::ToUnixTime(at(1.9)), 1);
  EXPECT_EQ(DateTimeExtensions::ToUnixTime(at(-1.9)), -1);
  EXPECT_EQ(DateTimeExtensions::ToUnixTime(at(1700000000.0)), 1700000000);
  EXPECT_EQ(DateTimeExtensions::ToUnixTime(system_clock::time_point{}), 0);
}

TEST(DateTimeExtensions, HhMmSsDropsTheDayPart) {
  struct Case {
    double seconds;
    const char* text;
  };
  // 86400 + 3600 is a day and an hour, and only the hour is shown; 3725.9 loses its fraction.
  const Case cases[] = {{59, "00:00:59"}, {3725, "01:02:05"},  {86400 + 3600, "01:00:00"},
                        {0, "00:00:00"},  {86399, "23:59:59"}, {3725.9, "01:02:05"}};
  for (const Case& c : cases) EXPECT_EQ(DateTimeExtensions::ToHhMmSs(c.seconds), c.text) << c.seconds;
}

}  // namespace
