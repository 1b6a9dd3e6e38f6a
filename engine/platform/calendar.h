#pragma once
// The player's calendar day, for offers made once a day: days since 1970-01-01 by the
// device's local date. Tests and scripts hold an engine's calendar (Calendar::of) at a day of
// their choosing, so runs repeat.
#include <optional>

namespace cb {

class Engine;

class Calendar {
 public:
  static Calendar& of(Engine& engine);

  int today() const;
  // A fixed day instead of the device's; nullopt goes back to the device.
  void setToday(std::optional<int> day) { fixedDay_ = day; }

 private:
  std::optional<int> fixedDay_;
};

}  // namespace cb
