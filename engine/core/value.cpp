/*
 * Reads a Value as a plain type, giving nothing when the stored alternative has no conversion:
 * integer 2 reads as true, but a double has no bool reading and a number no string.
 */
#include "engine/core/value.h"

namespace cb {

std::optional<double> Value::asNumber() const {
  if (auto* i = std::get_if<std::int64_t>(&v)) return static_cast<double>(*i);
  if (auto* d = std::get_if<double>(&v)) return *d;
  if (auto* b = std::get_if<bool>(&v)) return *b ? 1.0 : 0.0;
  return std::nullopt;
}

std::optional<bool> Value::asBool() const {
  if (auto* b = std::get_if<bool>(&v)) return *b;
  if (auto* i = std::get_if<std::int64_t>(&v)) return *i != 0;
  return std::nullopt;
}

std::optional<std::string> Value::asString() const {
  if (auto* s = std::get_if<std::string>(&v)) return *s;
  return std::nullopt;
}

}  // namespace cb
