#pragma once
// A small dynamic value: what named fields read as and what named operations take, so
// buttons, animation events and scenario scripts can reach components by name.
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/handle.h"

namespace cb {

struct Value;
using ValueList = std::vector<Value>;

struct Value {
  using Storage = std::variant<std::monostate, bool, std::int64_t, double, std::string, ObjectId, ValueList>;
  Storage v;

  Value() = default;
  Value(bool b) : v(b) {}
  Value(int i) : v(static_cast<std::int64_t>(i)) {}
  Value(std::int64_t i) : v(i) {}
  Value(float f) : v(static_cast<double>(f)) {}
  Value(double d) : v(d) {}
  Value(const char* s) : v(std::string(s)) {}
  Value(std::string s) : v(std::move(s)) {}
  Value(ObjectId id) : v(id) {}
  Value(ValueList l) : v(std::move(l)) {}

  bool isNull() const { return std::holds_alternative<std::monostate>(v); }
  // Numbers convert between int, float and bool the way a button binding would expect.
  std::optional<double> asNumber() const;
  std::optional<bool> asBool() const;
  std::optional<std::string> asString() const;
};

}  // namespace cb
