#pragma once
// Preferences that last for this run only: for tests, and the fallback when nothing can be
// saved to disk. The disk store keeps one of these as its in-memory copy.
//
// As a fallback it has saving turned off, with the reason: it then answers every write as not
// saved, so nobody is told that a change will outlive the run when it will not.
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
  bool setInt(std::string_view key, std::int32_t value) override;
  std::string getString(std::string_view key, std::string_view defaultValue = "") const override;
  bool setString(std::string_view key, std::string_view value) override;
  bool setMany(const std::vector<PrefEntry>& changes) override;
  std::vector<PrefEntry> entries() const override;
  std::string savingProblem() const override { return savingOff_; }
  // Sets the value in memory whatever its type, as a write of that type would.
  void set(std::string_view key, const PrefValue& value);

  // From now on writes hold for this run only and answer false, giving `why`.
  void turnSavingOff(std::string why);

  // The stored value, or null when the key is absent.
  const PrefValue* find(std::string_view key) const;
  std::size_t size() const { return values_.size(); }

 private:
  std::map<std::string, PrefValue, std::less<>> values_;
  std::string savingOff_;
};

}  // namespace cb
