#pragma once
// The settings a desktop player expects, kept in the preference store: music and effects
// volume, quality, a 30 or 60 frames-per-second cap, fullscreen and the keys of the input
// actions. The window reads the cap, the quality (low draws plain surfaces, without the
// procedural windows and paving) and fullscreen from the store every frame.
#include <string>
#include <vector>

#include "engine/core/component.h"

namespace cb {

class Audio;
class PreferenceStore;
class Text;

struct DesktopPrefs {
  int musicVolume = 100;    // percent
  int effectsVolume = 100;  // percent
  int quality = 1;          // 0 low, 1 high
  int frameCap = 60;        // 30 or 60
  bool fullscreen = false;

  static DesktopPrefs read(PreferenceStore& prefs);  // out-of-range stored values read as the nearest allowed
  // The volumes go to the audio output at once.
  void applyVolumes(Audio& audio) const;
};

// The default key of an input action, by its name as the keyboard shows it.
std::string defaultKeyName(const std::string& action);
// The key the player gave an action, or its default.
std::string savedKeyName(PreferenceStore& prefs, const std::string& action);
// What an input action is called on screen ("Punch" for "Fire1").
std::string actionLabel(const std::string& action);

class DesktopSettings : public ComponentOf<DesktopSettings> {
 public:
  static constexpr const char* kTypeName = "DesktopSettings";

  Ref<Text> musicVolumeText;
  Ref<Text> effectsVolumeText;
  Ref<Text> qualityText;
  Ref<Text> frameCapText;
  Ref<Text> fullscreenText;
  std::vector<Ref<Text>> keyTexts;  // one per Input::keyActions(), in that order

  static constexpr int kVolumeStep = 10;

  void start() override;
  void update() override;
  void onDisable() override;
  void onDestroy() override;

  void MusicVolumeUp();
  void MusicVolumeDown();
  void EffectsVolumeUp();
  void EffectsVolumeDown();
  void ToggleQuality();
  void ToggleFrameCap();
  void ToggleFullscreen();
  // The next key pressed becomes the key of `action`; Escape (or the back key) cancels, and
  // so does closing the settings.
  void RemapKey(std::string action);

  static void describe(TypeBuilder<DesktopSettings>& t);

 private:
  void changeVolume(const char* key, int delta);
  void cancelRemap();
  void refresh();
};

}  // namespace cb
