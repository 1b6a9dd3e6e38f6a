#pragma once
// Saved settings and progress: a map from case-sensitive keys to 32-bit integers or short
// strings that outlives the run. Reading a key as the other type gives the default, so a
// setting whose type changed between versions never reads as garbage.
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace cb {

using PrefValue = std::variant<std::int32_t, std::string>;

struct PrefEntry {
  std::string key;
  PrefValue value;

  bool operator==(const PrefEntry&) const = default;
};

class PreferenceStore {
 public:
  virtual ~PreferenceStore() = default;

  virtual bool hasKey(std::string_view key) const = 0;
  // A key holding a string reads as the default.
  virtual std::int32_t getInt(std::string_view key, std::int32_t defaultValue = 0) const = 0;
  // Every later read sees the new value. The result says whether it is also kept as long as
  // the store promises (on disk, for a disk store); when not, savingProblem() says why.
  virtual bool setInt(std::string_view key, std::int32_t value) = 0;
  // A key holding an integer reads as the default.
  virtual std::string getString(std::string_view key, std::string_view defaultValue = "") const = 0;
  virtual bool setString(std::string_view key, std::string_view value) = 0;
  // Several keys that one action of the player changes together (a purchase, a win): every
  // later read sees all of them, and a disk store keeps all of them or none, even when the
  // process dies mid-write. The result means what setInt's does. A key named twice takes its
  // last value.
  virtual bool setMany(const std::vector<PrefEntry>& changes) = 0;
  // The whole table, sorted by key (byte order).
  virtual std::vector<PrefEntry> entries() const = 0;
  // Why writes are not being kept right now, in words for the log; empty while they are.
  virtual std::string savingProblem() const = 0;
};

}  // namespace cb
