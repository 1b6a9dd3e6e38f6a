/*
 * Reads typed fields out of a script command and fails the command when one is missing, of the
 * wrong type or out of range. The need functions build on needField and throw ScriptError through
 * failScript, so a caller that gets a value back can use it without checking again. Whole numbers
 * go through wholeIn, which compares in the number's own form before converting it.
 */
#include "engine/scripting/script_fields.h"

#include <cmath>
#include <limits>

namespace cb {
namespace {

std::string quoted(const char* field) { return std::string("field \"") + field + "\""; }

// Whole numbers come as signed or unsigned 64-bit integers, or as doubles ("1e3").
std::optional<std::int64_t> wholeIn(const ScriptJson& v, std::int64_t min, std::int64_t max) {
  // Tested first because is_number_integer is also true for unsigned values; reading 2^64-1 as
  // signed would give -1.
  if (v.is_number_unsigned()) {
    const auto u = v.get<std::uint64_t>();
    // A negative max must be caught before the cast, since -1 would turn into 2^64-1 and let every
    // value through.
    if (max < 0 || u > static_cast<std::uint64_t>(max)) return std::nullopt;
    return static_cast<std::int64_t>(u);
  }
  if (v.is_number_integer()) {
    const auto i = v.get<std::int64_t>();
    if (i < min || i > max) return std::nullopt;
    return i;
  }
  const double d = v.get<double>();
  // 2^63 is exact as a double; anything at or past it does not fit in 64 bits.
  constexpr double kTwo63 = 9223372036854775808.0;
  // Checked before the cast, as converting a double that does not fit the integer type is
  // undefined behaviour.
  if (!std::isfinite(d) || d < -kTwo63 || d >= kTwo63) return std::nullopt;
  const auto i = static_cast<std::int64_t>(d);
  if (i < min || i > max) return std::nullopt;
  return i;
}

}  // namespace

void failScript(std::string message) { throw ScriptError{std::move(message)}; }

const ScriptJson& needField(const ScriptJson& cmd, const char* field) {
  auto it = cmd.find(field);
  if (it == cmd.end()) failScript(std::string("missing field \"") + field + "\"");
  return *it;
}

std::string needString(const ScriptJson& cmd, const char* field) {
  const ScriptJson& v = needField(cmd, field);
  if (!v.is_string()) failScript(quoted(field) + " must be a string");
  return v.get<std::string>();
}

double needNumber(const ScriptJson& cmd, const char* field) {
  const ScriptJson& v = needField(cmd, field);
  if (!v.is_number()) failScript(quoted(field) + " must be a number");
  const double d = v.get<double>();
  if (!std::isfinite(d)) failScript(quoted(field) + " is out of range");
  return d;
}

float needFloat(const ScriptJson& cmd, const char* field) {
  const double d = needNumber(cmd, field);
  // Checked before narrowing: 1e39 is a fine double but exceeds the largest float, about 3.4e38.
  if (std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max())) {
    failScript(quoted(field) + " is out of range");
  }
  return static_cast<float>(d);
}

float optionalFloat(const ScriptJson& cmd, const char* field, float fallback) {
  // The fallback covers only an absent field; one that is present with a wrong type, even null,
  // still fails.
  return cmd.contains(field) ? needFloat(cmd, field) : fallback;
}

std::int64_t needWhole(const ScriptJson& cmd, const char* field, std::int64_t min, std::int64_t max) {
  const ScriptJson& v = needField(cmd, field);
  if (!v.is_number()) failScript(quoted(field) + " must be a number");
  // Catches 2.5 but lets 1e3 through as 1000. It must come before wholeIn, whose cast would
  // silently cut the fraction off.
  if (v.is_number_float() && std::isfinite(v.get<double>()) && std::trunc(v.get<double>()) != v.get<double>()) {
    failScript(quoted(field) + " must be a whole number");
  }
  auto n = wholeIn(v, min, max);
  if (!n) failScript(quoted(field) + " is out of range (" + std::to_string(min) + " to " + std::to_string(max) + ")");
  return *n;
}

// Converts by the JSON value's own type, so 3 becomes an integer and 3.0 a double. Lists convert
// element by element, and one bad number fails the whole list. Null and objects end as an empty
// Value, which cmdStaticSet treats as no value given.
Value scriptValue(const ScriptJson& j) {
  if (j.is_boolean()) return Value(j.get<bool>());
  if (j.is_number_integer() || j.is_number_unsigned()) {
    auto n = wholeIn(j, std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max());
    if (!n) failScript("the number " + j.dump() + " is out of range");
    return Value(*n);
  }
  if (j.is_number()) {
    const double d = j.get<double>();
    if (!std::isfinite(d)) failScript("a number is out of range");
    return Value(d);
  }
  if (j.is_string()) return Value(j.get<std::string>());
  if (j.is_array()) {
    ValueList list;
    for (const auto& e : j) list.push_back(scriptValue(e));
    return Value(std::move(list));
  }
  return Value();
}

}  // namespace cb
