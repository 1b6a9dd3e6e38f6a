// The calendar day: the device's local date, or the day a test holds it at.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <string>

#include "engine/platform/calendar.h"
#include "engine/runtime/engine.h"

namespace cb::test {
namespace {

TEST(Calendar, DeviceDayIsTheLocalDateCountedFrom1970) {
  const Calendar calendar;
  const auto utcDays = std::chrono::duration_cast<std::chrono::hours>(
                           std::chrono::system_clock::now().time_since_epoch()).count() / 24;
  // A local date is at most a day away from the date in UTC, and is that date in UTC.
  EXPECT_LE(std::abs(calendar.today() - static_cast<int>(utcDays)), 1);
  const char* old = std::getenv("TZ");
  const std::string saved = old ? old : "";
  setenv("TZ", "UTC0", 1);
  tzset();
  EXPECT_EQ(calendar.today(), static_cast<int>(utcDays));
  if (old) {
    setenv("TZ", saved.c_str(), 1);
  } else {
    unsetenv("TZ");
  }
  tzset();
}

TEST(Calendar, AHeldDayStaysUntilReleasedAndHoldsOnlyItsOwnEngine) {
  Engine held;
  Engine other;
  Calendar::of(held).setToday(19000);
  EXPECT_EQ(Calendar::of(held).today(), 19000);
  EXPECT_GT(Calendar::of(other).today(), 19000);
  Calendar::of(held).setToday(std::nullopt);
  EXPECT_GT(Calendar::of(held).today(), 19000);
}

}  // namespace
}  // namespace cb::test
