/*
 * Keeps typed preference values in an ordered map. Writes land in the map whether saving is on or
 * off; their answer only says if the change counts as saved, which it does while the saving-off
 * reason is empty. Reads never convert between types.
 */
#include "engine/prefs/memory_preference_store.h"

#include <utility>

namespace cb {

const PrefValue* MemoryPreferenceStore::find(std::string_view key) const {
  // The map's transparent comparison lets a string_view be looked up without building a string.
  const auto it = values_.find(key);
  return it == values_.end() ? nullptr : &it->second;
}

bool MemoryPreferenceStore::hasKey(std::string_view key) const { return find(key) != nullptr; }

std::int32_t MemoryPreferenceStore::getInt(std::string_view key, std::int32_t defaultValue) const {
  const PrefValue* value = find(key);
  // A key holding text gives the default here, so hasKey can be true while getInt still returns
  // the default.
  const auto* number = value ? std::get_if<std::int32_t>(value) : nullptr;
  return number ? *number : defaultValue;
}

std::string MemoryPreferenceStore::getString(std::string_view key, std::string_view defaultValue) const {
  const PrefValue* value = find(key);
  const auto* text = value ? std::get_if<std::string>(value) : nullptr;
  return text ? *text : std::string(defaultValue);
}

bool MemoryPreferenceStore::setInt(std::string_view key, std::int32_t value) {
  const auto it = values_.find(key);
  if (it == values_.end()) {
    values_.emplace(std::string(key), value);
  } else {
    // Replaces the old value whatever its type: writing 3 over a text leaves a number.
    it->second = value;
  }
  return savingOff_.empty();
}

bool MemoryPreferenceStore::setString(std::string_view key, std::string_view value) {
  const auto it = values_.find(key);
  if (it == values_.end()) {
    values_.emplace(std::string(key), std::string(value));
  } else {
    it->second = std::string(value);
  }
  return savingOff_.empty();
}

void MemoryPreferenceStore::set(std::string_view key, const PrefValue& value) {
  const auto it = values_.find(key);
  if (it == values_.end()) {
    values_.emplace(std::string(key), value);
  } else {
    it->second = value;
  }
}

bool MemoryPreferenceStore::setMany(const std::vector<PrefEntry>& changes) {
  // Changes apply in order, so the last one wins when a key appears twice.
  for (const PrefEntry& change : changes) set(change.key, change.value);
  return savingOff_.empty();
}

// The reason doubles as the switch: an empty one leaves writes answering true.
void MemoryPreferenceStore::turnSavingOff(std::string why) { savingOff_ = std::move(why); }

std::vector<PrefEntry> MemoryPreferenceStore::entries() const {
  std::vector<PrefEntry> out;
  out.reserve(values_.size());
  // Entries come out sorted by key, the map's own order.
  for (const auto& [key, value] : values_) out.push_back({key, value});
  return out;
}

}  // namespace cb
