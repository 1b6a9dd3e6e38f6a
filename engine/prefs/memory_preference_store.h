#pragma once
// Preferences that last for this run only: for tests, and the fallback when nothing can be
// saved to disk. The disk store keeps one of these as its in-memory copy.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/prefs/preference_store.h"

namespace cb {

class MemoryPreferenceStore final : public PreferenceStore {
 public:
  bool hasKey(std::string_view key) const override;
  std::int32_t getInt(std::string_view key, std::int32_t defaultValue = 0) const override;
  void setInt(std::string_view key, std::int32_t value) override;
  std::string getString(std::string_view key, std::string_view defaultValue = "") const override;
  void setString(std::string_view key, std::string_view value) override;
  std::vector<PrefEntry> entries() const override;

  // The stored value, or null when the key is absent.
  const PrefValue* find(std::string_view key) const;
  std::size_t size() const { return values_.size(); }

 private:
  std::map<std::string, PrefValue, std::less<>> values_;
};

}  // namespace cb
