/*
 * Gives the day number from a fixed day if one is set, else from the system clock's local date.
 */
#include "engine/platform/calendar.h"

#include <chrono>
#include <ctime>

#include "engine/runtime/engine.h"

namespace cb {
namespace {

// Days from 1970-01-01 to a date of the proleptic Gregorian calendar.
int daysFromCivil(int year, unsigned month, unsigned day) {
  // Years are counted from March, which puts the leap day last: 1970-01-01 becomes month 10 of
  // 1969, day 306, and the sum below gives 719468 - 719468 = 0.
  year -= month <= 2 ? 1 : 0;
  // Rounds down for negative years too: -1 gives era -1, year 399 of it.
  const int era = (year >= 0 ? year : year - 399) / 400;
  const unsigned yearOfEra = static_cast<unsigned>(year - era * 400);
  const unsigned dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + static_cast<int>(dayOfEra) - 719468;
}

}  // namespace

Calendar& Calendar::of(Engine& engine) { return engine.service<Calendar>(); }

int Calendar::today() const {
  if (fixedDay_) return *fixedDay_;
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  // Without a local time, the UTC day is used.
  if (!localtime_r(&now, &local)) return static_cast<int>(now / 86400);
  return daysFromCivil(local.tm_year + 1900, static_cast<unsigned>(local.tm_mon + 1), static_cast<unsigned>(local.tm_mday));
}

}  // namespace cb
