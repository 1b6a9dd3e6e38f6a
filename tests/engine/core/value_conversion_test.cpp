// Values reaching operation arguments and statics by name (buttons, animation events,
// scripts): a number the target type cannot hold does not fit, it is never cast.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>

#include "engine/core/component.h"

namespace cb::test {
namespace {

TEST(ValueConversion, NumbersOutsideTheTargetTypeDoNotFit) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    Value value;
    std::optional<int> asInt;
    std::optional<float> asFloat;
  };
  const Case cases[] = {
      {Value(7), 7, 7.0f},
      {Value(2.75), 2, 2.75f},  // a button binding's float to an int truncates, as it always did
      {Value(true), 1, 1.0f},
      {Value(-2147483648.0), std::numeric_limits<int>::min(), -2147483648.0f},
      {Value(2147483647.0), std::numeric_limits<int>::max(), 2147483648.0f},
      {Value(2147483648.0), std::nullopt, 2147483648.0f},
      {Value(std::int64_t{1} << 40), std::nullopt, 1099511627776.0f},
      {Value(std::numeric_limits<std::int64_t>::min()), std::nullopt, -9223372036854775808.0f},
      {Value(1e20), std::nullopt, 1e20f},
      {Value(1e300), std::nullopt, std::nullopt},
      {Value(-1e300), std::nullopt, std::nullopt},
      {Value(nan), std::nullopt, std::nullopt},
      {Value(inf), std::nullopt, std::nullopt},
      {Value("3"), std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.value.asNumber()));
    EXPECT_EQ(fromValue<int>(c.value), c.asInt);
    EXPECT_EQ(fromValue<float>(c.value), c.asFloat);
  }
  EXPECT_EQ(fromValue<std::int64_t>(Value(9223372036854775807.0)), std::nullopt);  // 2^63 as a double
  EXPECT_EQ(fromValue<std::int64_t>(Value(-9223372036854775808.0)), std::numeric_limits<std::int64_t>::min());
  EXPECT_EQ(fromValue<std::uint8_t>(Value(256)), std::nullopt);
  EXPECT_EQ(fromValue<std::uint32_t>(Value(-1)), std::nullopt);
}

}  // namespace
}  // namespace cb::test
