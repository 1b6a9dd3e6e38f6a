#include "game/gameplay/instructions.h"

#include <bitset>

#include "engine/character/melee_ai.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/text.h"
#include "game/combat/enemy_ai.h"
#include "game/front_end/level_system.h"
#include "game/saved_state/game_state.h"

namespace cb {
namespace {

// Length of the UTF-8 sequence that starts with this byte, so a letter is never cut in half.
std::size_t sequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead >> 5) == 0x6) return 2;
  if ((lead >> 4) == 0xE) return 3;
  if ((lead >> 3) == 0x1E) return 4;
  return 1;
}

}  // namespace

bool instructions::isStoryLevel(int levelNo) {
  static const std::bitset<22> kStoryLevels = [] {
    std::bitset<22> b;
    b.set(1);
    b.set(11);
    b.set(21);
    return b;
  }();
  return levelNo >= 0 && levelNo < 22 && kStoryLevels.test(static_cast<std::size_t>(levelNo));
}

void instructions::awake() {
  // Other levels lose only the half second before their box goes.
  holding_ = isStoryLevel(gameState(*this).Level_No);
  startSequence(display());
}

// Every frame while the box is up, so enemies spawned after the story began are held too.
// The story's update runs before theirs: it was created first.
void instructions::update() {
  if (holding_) holdFighters(true);
}

void instructions::holdFighters(bool on) {
  World& world = gameObject().world();
  for (EnemyAI* ai : world.findComponents<EnemyAI>(true)) ai->hold(on);
  for (MeleeAI* ai : world.findComponents<MeleeAI>(true)) ai->hold(on);
}

void instructions::release() {
  if (!holding_) return;
  holding_ = false;
  holdFighters(false);
}

// A story cut short (its object hidden or removed) lets the fight go on as well.
void instructions::onDisable() { release(); }
void instructions::onDestroy() { release(); }

Sequence instructions::display() {
  co_await wait(kStartDelay);
  for (std::size_t i = 0; i < mainString.size(); ++i) {
    if (!isStoryLevel(gameState(*this).Level_No)) continue;
    GameObject* backdrop = BG.get();
    if (!backdrop) {
      release();
      co_return;
    }
    backdrop->setActive(true);
    startSequence(traverse(mainString[i]));
    co_await wait(kLineSlot);
  }
  release();
  Text* box = text.get();
  if (!box) co_return;
  GameObject* storyBox = box->transform().parent().get();
  if (!storyBox) co_return;
  storyBox->setActive(false);
  if (GameObject* screen = gamescreen.get()) screen->setActive(true);
}

Sequence instructions::traverse(std::string line) {
  std::string shown;
  std::size_t at = 0;
  while (at < line.size()) {
    const std::size_t n = std::min(sequenceLength(static_cast<unsigned char>(line[at])), line.size() - at);
    shown.append(line, at, n);
    at += n;
    Text* t = text.get();
    if (!t) co_return;
    t->setText(shown);
    co_await wait(kPerCharacter);
  }
}

void instructions::describe(TypeBuilder<instructions>& t) {
  t.field("mainString", &instructions::mainString)
      .field("text", &instructions::text)
      .field("gamescreen", &instructions::gamescreen)
      .field("BG", &instructions::BG)
      .getter("holdingFighters", [](const instructions& s) { return s.holdingFighters(); });
}

}  // namespace cb
