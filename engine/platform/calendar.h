#pragma once
// The player's calendar day, for offers made once a day: days since 1970-01-01 by the
// device's local date. Tests and scripts hold it at a day of their choosing, so runs repeat.
#include <optional>

namespace cb {

class Calendar {
 public:
  static int today();
  // A fixed day instead of the device's; nullopt goes back to the device.
  static void setToday(std::optional<int> day);
};

}  // namespace cb
