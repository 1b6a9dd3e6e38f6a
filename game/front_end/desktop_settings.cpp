/*
 * Reads, changes and shows the player's settings, with the preference store as the one place they
 * are kept. A button writes its new value to the store, and `refresh` then rewrites the labels
 * from what the store holds; volume changes also go to the audio output. Remapping spans several
 * frames: `RemapKey` asks the input for a key, `update` collects the answer and saves it, and
 * closing the settings cancels the wait.
 */
#include "game/front_end/desktop_settings.h"

#include <algorithm>
#include <map>

#include "engine/audio/audio.h"
#include "engine/input/input.h"
#include "engine/ui/text.h"
#include "game/saved_state/pref_keys.h"
#include "game/saved_state/prefs.h"
#include "game/saved_state/saturating_add.h"

namespace cb {
namespace {

void setText(const Ref<Text>& text, std::string value) {
  if (Text* t = text.get()) t->setText(std::move(value));
}

}  // namespace

DesktopPrefs DesktopPrefs::read(PreferenceStore& prefs) {
  DesktopPrefs p;
  p.musicVolume = std::clamp(prefs.getInt(PrefKeys::MusicVolume, 100), 0, 100);
  p.effectsVolume = std::clamp(prefs.getInt(PrefKeys::EffectsVolume, 100), 0, 100);
  p.quality = std::clamp(prefs.getInt(PrefKeys::Quality, 1), 0, 1);
  // Just two caps exist: a stored 30 or less gives 30 and anything above gives 60, so 45 reads as
  // 60.
  p.frameCap = prefs.getInt(PrefKeys::FrameCap, 60) <= 30 ? 30 : 60;
  p.fullscreen = prefs.getInt(PrefKeys::Fullscreen, 0) != 0;
  return p;
}

void DesktopPrefs::applyVolumes(Audio& audio) const {
  audio.setVolumes(static_cast<float>(musicVolume) / 100.0f, static_cast<float>(effectsVolume) / 100.0f);
}

// An action missing from this table gives an empty name, which then also serves as the fallback in
// `savedKeyName`.
std::string defaultKeyName(const std::string& action) {
  static const std::map<std::string, std::string> names{{"Left", "A"}, {"Right", "D"},   {"Up", "W"},
                                                        {"Down", "S"}, {"Jump", "Space"}, {"Fire1", "J"},
                                                        {"Kick", "K"}, {"Special", "L"},   {"Transform", "M"},
                                                        {"HeroForm", "H"}, {"Lift", "E"}};
  auto it = names.find(action);
  return it != names.end() ? it->second : std::string();
}

std::string actionLabel(const std::string& action) {
  // The input's names for the punch and the monster's change and way back; the player is
  // told what the key does.
  if (action == "Fire1") return "Punch";
  if (action == "Transform") return "Monster";
  if (action == "HeroForm") return "Hero";
  return action;
}

std::string savedKeyName(PreferenceStore& prefs, const std::string& action) {
  return prefs.getString(PrefKeys::Key(action), defaultKeyName(action));
}

void DesktopSettings::MusicVolumeUp() { changeVolume(PrefKeys::MusicVolume, kVolumeStep); }
void DesktopSettings::MusicVolumeDown() { changeVolume(PrefKeys::MusicVolume, -kVolumeStep); }
void DesktopSettings::EffectsVolumeUp() { changeVolume(PrefKeys::EffectsVolume, kVolumeStep); }
void DesktopSettings::EffectsVolumeDown() { changeVolume(PrefKeys::EffectsVolume, -kVolumeStep); }

void DesktopSettings::start() {
  // Stored volumes reach the audio output here without waiting for a button press.
  DesktopPrefs::read(prefs()).applyVolumes(Audio::of(engine()));
  refresh();
}

void DesktopSettings::update() {
  if (auto key = Input::of(engine()).takeCapturedKey()) {
    // An empty name is a cancelled remap: the old key stays.
    if (!key->keyName.empty()) {
      // The whole key map as the input now has it (a key taken from another action moved
      // that action to the old key), in one write.
      std::vector<PrefEntry> changes;
      // Saves only named keys that differ from the store. With the defaults, giving Jump the J of
      // Fire1 moves Fire1 to Space, so both are written; the other actions are not.
      for (const Input::KeyBinding& k : key->keys) {
        if (!k.keyName.empty() && k.keyName != savedKeyName(prefs(), k.action)) changes.push_back({PrefKeys::Key(k.action), k.keyName});
      }
      // With no key map in the answer, the captured action's key is saved alone.
      if (key->keys.empty()) changes.push_back({PrefKeys::Key(key->action), key->keyName});
      if (!changes.empty()) prefs().setMany(changes);
    }
    // Runs for a cancelled remap too, to replace the "press a key" prompt with the key still in
    // force.
    refresh();
  }
}

void DesktopSettings::onDisable() { cancelRemap(); }
void DesktopSettings::onDestroy() { cancelRemap(); }

void DesktopSettings::cancelRemap() {
  // A remap left waiting when the settings close would take the next key pressed in a fight.
  const auto& actions = Input::keyActions();
  Input& input = Input::of(engine());
  // Cancels only a capture for one of the listed key actions; a capture under any other name is
  // left waiting.
  if (std::find(actions.begin(), actions.end(), input.keyCaptureAction()) != actions.end()) input.cancelKeyCapture();
  // Takes and drops a key that was captured but not yet read, so a later `update` does not save
  // it.
  input.takeCapturedKey();
}

void DesktopSettings::changeVolume(const char* key, int delta) {
  // The sum saturates before the clamp, so an extreme stored number cannot overflow. From 95 a
  // step up gives 105, kept as 100; from 5 a step down gives 0.
  prefs().setInt(key, std::clamp(saturatingAdd(prefs().getInt(key, 100), delta), 0, 100));
  DesktopPrefs::read(prefs()).applyVolumes(Audio::of(engine()));
  refresh();
}

void DesktopSettings::ToggleQuality() {
  // The current value is read through `DesktopPrefs`, so a setting never saved counts as high and
  // the first press stores low.
  prefs().setInt(PrefKeys::Quality, DesktopPrefs::read(prefs()).quality == 1 ? 0 : 1);
  refresh();
}

void DesktopSettings::ToggleFrameCap() {
  prefs().setInt(PrefKeys::FrameCap, DesktopPrefs::read(prefs()).frameCap == 60 ? 30 : 60);
  refresh();
}

void DesktopSettings::ToggleFullscreen() {
  prefs().setInt(PrefKeys::Fullscreen, DesktopPrefs::read(prefs()).fullscreen ? 0 : 1);
  refresh();
}

void DesktopSettings::RemapKey(std::string action) {
  const auto& actions = Input::keyActions();
  // An unknown action name is ignored before the input is asked for anything.
  if (std::find(actions.begin(), actions.end(), action) == actions.end()) return;
  Input::of(engine()).requestKeyCapture(action);
  refresh();  // a remap asked before this one is over
  // The prompt must be written after `refresh`, which rewrites every key label and would wipe it.
  // Labels match actions by index, so `keyTexts` has to keep the order of the input's list.
  for (std::size_t i = 0; i < actions.size() && i < keyTexts.size(); ++i) {
    if (actions[i] == action) setText(keyTexts[i], actionLabel(action) + ": press a key");
  }
}

void DesktopSettings::refresh() {
  const DesktopPrefs p = DesktopPrefs::read(prefs());
  setText(musicVolumeText, "Music " + std::to_string(p.musicVolume) + "%");
  setText(effectsVolumeText, "Effects " + std::to_string(p.effectsVolume) + "%");
  setText(qualityText, p.quality == 1 ? "Quality: High" : "Quality: Low");
  setText(frameCapText, "Frame cap: " + std::to_string(p.frameCap));
  setText(fullscreenText, p.fullscreen ? "Fullscreen: On" : "Fullscreen: Off");
  const auto& actions = Input::keyActions();
  for (std::size_t i = 0; i < actions.size() && i < keyTexts.size(); ++i) {
    setText(keyTexts[i], actionLabel(actions[i]) + ": " + savedKeyName(prefs(), actions[i]));
  }
}

void DesktopSettings::describe(TypeBuilder<DesktopSettings>& t) {
  t.op("MusicVolumeUp", &DesktopSettings::MusicVolumeUp)
      .op("MusicVolumeDown", &DesktopSettings::MusicVolumeDown)
      .op("EffectsVolumeUp", &DesktopSettings::EffectsVolumeUp)
      .op("EffectsVolumeDown", &DesktopSettings::EffectsVolumeDown)
      .op("ToggleQuality", &DesktopSettings::ToggleQuality)
      .op("ToggleFrameCap", &DesktopSettings::ToggleFrameCap)
      .op("ToggleFullscreen", &DesktopSettings::ToggleFullscreen)
      .op("RemapKey", &DesktopSettings::RemapKey);
}

}  // namespace cb
