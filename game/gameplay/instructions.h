#pragma once
// The story box of the first level of each of the first three modes: lines typed out letter
// by letter, each in a 9 s slot; on every other level the box goes away after half a second.
// While a story is told the controls are hidden, so the level's enemies are held where they
// stand until its box closes.
#include <string>
#include <vector>

#include "engine/core/component.h"

namespace cb {

class Text;

class instructions : public ComponentOf<instructions> {
 public:
  static constexpr const char* kTypeName = "instructions";

  static constexpr double kStartDelay = 0.5;
  static constexpr double kLineSlot = 9.0;
  static constexpr double kPerCharacter = 0.05;

  std::vector<std::string> mainString;
  Ref<Text> text;  // its parent object is the whole story box
  ObjectRef gamescreen;
  ObjectRef BG;

  void awake() override;
  void update() override;
  void onDisable() override;
  void onDestroy() override;

  // Until the story box closes (or the story ends any other way).
  bool holdingFighters() const { return holding_; }

  // Levels 1, 11 and 21 only: a bit set over level numbers 0 to 21.
  static bool isStoryLevel(int levelNo);

  static void describe(TypeBuilder<instructions>& t);

 private:
  Sequence display();
  Sequence traverse(std::string line);
  void holdFighters(bool on);
  void release();

  bool holding_ = false;
};

}  // namespace cb
