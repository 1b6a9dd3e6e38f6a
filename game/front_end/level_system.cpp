/*
 * Makes level and mode buttons pressable according to the saved ladder level, and starts gameplay
 * for the level picked. awake saves default levels first, so that start finds at least level 1 on
 * a first run. A pressed level is kept in the shared game state and its scene is loaded after a
 * delay, while the Next button hands the load to the MenuSystem on the same object.
 */
#include "game/front_end/level_system.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/platform/advertising_service.h"
#include "engine/ui/button.h"
#include "game/front_end/loading_bar.h"
#include "game/front_end/menu_system.h"
#include "game/saved_state/pref_keys.h"
#include "game/saved_state/prefs.h"
#include "game/scenes/scene_names.h"
#include "game/services/services.h"
#include "game/saved_state/game_state.h"

namespace cb {
namespace {

void switchOn(const Ref<Button>& button) {
  if (Button* b = button.get()) b->interactable = true;
}

// Makes positions first..last of a grid pressable; a missing grid or position ends the step.
void openGrid(ObjectRef grid, int first, int last) {
  // The button of level 10 sits at position 10, so a grid needs eleven children for all of its
  // first ten levels to open.
  GameObject* g = grid.get();
  if (!g) return;
  const auto& children = g->transform().children();
  for (int n = std::max(first, 1); n <= last; ++n) {
    if (static_cast<std::size_t>(n) >= children.size()) return;
    GameObject* child = g->world().object(children[static_cast<std::size_t>(n)]);
    if (!child) return;
    if (Button* b = child->getComponent<Button>()) b->interactable = true;
  }
}

}  // namespace

// Only missing keys are written, so saved progress survives. LevelStatus reads the level with a
// fallback of 0, which would open no button at all.
void LevelSystem::awake() {
  if (!prefs().hasKey(PrefKeys::level)) prefs().setInt(PrefKeys::level, 1);
  if (!prefs().hasKey(PrefKeys::CurrentLevel)) prefs().setInt(PrefKeys::CurrentLevel, 1);
}

void LevelSystem::start() { LevelStatus(); }

// Opens buttons and never closes one. Level 14 switches on Mode2B, opens 1 to 10 in the first grid
// and 1 to 14 in the second. Level 25 switches on both mode buttons, opens 1 to 10, then 11 to 20,
// and 1 to 25 in the third grid.
void LevelSystem::LevelStatus() {
  const int L = prefs().getInt(PrefKeys::level, 0);
  if (L > 10) {
    switchOn(Mode2B);
    openGrid(LevelsButton1, 1, 10);
  }
  if (L > 20) {
    switchOn(Mode3B);
    openGrid(LevelsButton2, 11, 20);
  }
  if (L >= 1 && L <= 10) {
    openGrid(LevelsButton1, 1, L);
  } else if (L >= 11 && L <= 20) {
    openGrid(LevelsButton2, 1, L);
  } else if (L >= 21) {
    // The ladder ends at 30, so a saved level of 35 opens positions up to 30 only.
    openGrid(LevelsButton3, 1, std::min(L, kLadderLevels));
  }
}

void LevelSystem::OnClickMode1() {
  show(Mode1, true);
  show(Mode2, false);
  show(Mode3, false);
}

void LevelSystem::OnClickMode2() {
  show(Mode1, false);
  show(Mode2, true);
  show(Mode3, false);
}

void LevelSystem::OnClickMode3() {
  show(Mode1, false);
  show(Mode2, false);
  show(Mode3, true);
}

void LevelSystem::OnClickLevelsBack() {
  show(Mode1, false);
  show(Mode2, false);
  show(Mode3, false);
  show(Modespanle, true);
}

// The level number is stored before the delayed load is queued. levelPressed_ tells OnClickNext to
// keep this choice instead of picking the highest open level.
void LevelSystem::onClickLevel(int Levels) {
  if (MenuSystem* menu = gameState(*this).menuSystem.get()) show(menu->LoadingPanel, true);
  gameState(*this).Level_No = Levels;
  levelPressed_ = true;
  // The method is passed by name, the same string that describe registers, so the two must change
  // together.
  invoke("LoadGame", kLoadDelay);
  advertising().ShowFullScreenAd();
}

void LevelSystem::LoadGame() { engine().scenes().load(SceneNames::Gameplay); }

// Needs a MenuSystem on this same object, unlike onClickLevel, which finds the menu through the
// game state; without one the press does nothing.
void LevelSystem::onClickBack() {
  MenuSystem* menu = gameObject().getComponent<MenuSystem>();
  if (!menu) return;
  menu->MainMunuCalling();
  show(menu->MainCamera, true);
}

// With no level pressed, a saved level of 45 is cut to 30 and a saved 0 is raised to 1. Level_No
// has to be settled before LoadGamePlay starts the loading panel and its timer.
void LevelSystem::OnClickNext() {
  MenuSystem* menu = gameObject().getComponent<MenuSystem>();
  if (!menu) return;
  // No level pressed on this panel: the highest open level of the ladder. gameState(*this).Level_No cannot
  // tell, as start-up gives it a level before the menu ever shows.
  if (!levelPressed_) gameState(*this).Level_No = std::clamp(prefs().getInt(PrefKeys::level, 1), 1, kLadderLevels);
  menu->LoadGamePlay();
}

void LevelSystem::describe(TypeBuilder<LevelSystem>& t) {
  t.op("LevelStatus", &LevelSystem::LevelStatus)
      .op("OnClickMode1", &LevelSystem::OnClickMode1)
      .op("OnClickMode2", &LevelSystem::OnClickMode2)
      .op("OnClickMode3", &LevelSystem::OnClickMode3)
      .op("OnClickLevelsBack", &LevelSystem::OnClickLevelsBack)
      .op("onClickLevel", &LevelSystem::onClickLevel)
      .op("LoadGame", &LevelSystem::LoadGame)
      .op("onClickBack", &LevelSystem::onClickBack)
      .op("OnClickNext", &LevelSystem::OnClickNext)
      .getter("Level_No", [](const Component& c) { return gameState(c).Level_No; })
      .field("LevelsButton1", &LevelSystem::LevelsButton1)
      .field("LevelsButton2", &LevelSystem::LevelsButton2)
      .field("LevelsButton3", &LevelSystem::LevelsButton3)
      .field("Mode1", &LevelSystem::Mode1)
      .field("Mode2", &LevelSystem::Mode2)
      .field("Mode3", &LevelSystem::Mode3)
      .field("Modespanle", &LevelSystem::Modespanle)
      .field("Mode2B", &LevelSystem::Mode2B)
      .field("Mode3B", &LevelSystem::Mode3B);
}

}  // namespace cb
