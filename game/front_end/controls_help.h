#pragma once
// The How to Play panel's lines: every control, with the keys the player has given them,
// written afresh each time the panel opens (a key remapped in the settings shows at once).
#include <string>
#include <vector>

#include "engine/core/component.h"

namespace cb {

class PreferenceStore;
class Text;

class ControlsHelp : public ComponentOf<ControlsHelp> {
 public:
  static constexpr const char* kTypeName = "ControlsHelp";
  static constexpr int kLines = 9;

  std::vector<Ref<Text>> lines;  // top to bottom

  void onEnable() override { refresh(); }
  void start() override { refresh(); }

  // The lines as they read now.
  static std::vector<std::string> text(PreferenceStore& prefs);

  static void describe(TypeBuilder<ControlsHelp>& t);

 private:
  void refresh();
};

}  // namespace cb
