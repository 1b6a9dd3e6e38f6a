// The flow half of the gameplay director: what the level's own events call while it is
// played. Every operation that needs a part of the scene ends at the step that finds it
// missing; what ran before stays done.
#include <string>

#include "engine/animation/animator.h"
#include "engine/character/character_health.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/platform.h"
#include "engine/platform/settings.h"
#include "engine/ui/slider.h"
#include "game/combat/combat_effects.h"
#include "game/front_end/level_system.h"
#include "game/gameplay/game_system.h"
#include "game/gameplay/gameplay_handler.h"
#include "game/presentation/image_fade.h"
#include "game/presentation/text_anim.h"
#include "game/saved_state/constants.h"
#include "game/saved_state/pref_keys.h"
#include "game/saved_state/prefs.h"
#include "game/saved_state/game_state.h"

namespace cb {
namespace {

// Change-of-form bursts lie flat on the street.
const Quat kFlatOnTheGround = quatFromEulerDegrees(Vec3(90.0f, 0.0f, 0.0f));

// Returns false and leaves the object where it was when the marker is gone. The callers below test
// the marker themselves before they call, so they ignore the result.
bool placeAtMarker(GameObject& object, ObjectRef marker) {
  const GameObject* m = marker.get();
  if (!m) return false;
  object.transform().setPosition(m->transform().position());
  object.transform().setRotation(m->transform().rotation());
  return true;
}

// Null only when the veil object itself is gone. A veil without an ImageFade is given one here on
// first use, and later calls find that same component.
ImageFade* fadeOf(ObjectRef veil) {
  GameObject* o = veil.get();
  if (!o) return nullptr;
  if (auto* fade = o->getComponent<ImageFade>()) return fade;
  return &o->addComponent<ImageFade>();
}

// The index counts from 0 and the log line from 1, so index 0 is reported as other game 1. A list
// that is too short and an empty entry are treated alike: a warning, and no page is opened.
void openOtherGame(Engine& engine, std::size_t index) {
  const auto& pages = Settings::of(engine).get().otherGamePages;
  if (index >= pages.size() || pages[index].empty()) {
    engine.log().warning("no store page is set for the other game " + std::to_string(index + 1));
    return;
  }
  Platform::of(engine).openUrl(pages[index]);
}

}  // namespace

// ---- cut-scene camera and fade ---------------------------------------------------------

void GameplayHandler::activecutcam() {
  // Level_No counts from 1 and CutCams from 0: level 3 shows CutCams[2] and hides the others. A
  // level number without a camera matches no index, so every camera is hidden.
  const int current = gameState(*this).Level_No - 1;
  for (std::size_t i = 0; i < CutCams.size(); ++i) show(CutCams[i], static_cast<int>(i) == current);
}

void GameplayHandler::Disactivecutcam() {
  const int current = gameState(*this).Level_No - 1;
  // The negative test comes first because the cast to an unsigned type would turn -1 into a huge
  // index.
  if (current < 0 || static_cast<std::size_t>(current) >= CutCams.size()) return;
  show(CutCams[static_cast<std::size_t>(current)], false);
}

void GameplayHandler::FadeIn() { startSequence(fadeIn()); }

// The whole run takes 8 s: the veil darkens over 3 s, stays full until 5 s, then fadeOut clears it
// over another 3 s and hides it.
Sequence GameplayHandler::fadeIn() {
  GameObject* veil = FadeImg.get();
  if (!veil) co_return;
  veil->setActive(true);
  if (ImageFade* fade = fadeOf(FadeImg)) {
    // Sets the starting value, so the fade runs from clear to full whatever alpha the veil was
    // left with.
    fade->setAlpha(0.0f);
    fade->crossFadeAlpha(1.0f, static_cast<float>(kFadeSeconds));
  }
  // Counted from the start of the fade, not its end: 5 s less the 3 s of fading leaves 2 s fully
  // veiled.
  co_await wait(kVeiledSeconds);
  // The cut-scene camera goes off while the veil still covers the screen, so the change of view is
  // not seen.
  Disactivecutcam();
  Fadeout();
}

void GameplayHandler::Fadeout() { startSequence(fadeOut()); }

Sequence GameplayHandler::fadeOut() {
  // The veil is not switched on here; this relies on fadeIn, or whoever calls Fadeout, having left
  // it active.
  ImageFade* fade = fadeOf(FadeImg);
  if (!fade) co_return;
  fade->setAlpha(1.0f);
  fade->crossFadeAlpha(0.0f, static_cast<float>(kFadeSeconds));
  // Waits exactly as long as the fade lasts; hiding the veil sooner would cut the fade short.
  co_await wait(kFadeSeconds);
  show(FadeImg, false);
}

// ---- safe house ------------------------------------------------------------------------

void GameplayHandler::ActiveSafePlace() {
  const int levelNo = gameState(*this).Level_No;
  // The same range test as currentLevel, but without its log line: a level number with no record
  // just gets no safe house.
  if (levelNo < 1 || static_cast<std::size_t>(levelNo) > GameLevel.size()) return;
  const Level& record = GameLevel[static_cast<std::size_t>(levelNo - 1)];
  if (!record.SafePlace.get()) return;
  // The safe house opens only when the kills equal the total that activeEnemy set from the spawn
  // points: at 5 of 6 the call changes nothing, and the last kill has to be counted before it.
  if (gameState(*this).constants.enemiesKilled != gameState(*this).constants.totalEnemies) return;
  GameObject* marker = Marker.get();
  if (!marker) return;
  placeAtMarker(*marker, record.SafePlace);
  marker->setActive(true);
  // Without the panel the marker stays placed and shown; only the announcement and its timer are
  // skipped.
  if (!HometextPanel.get()) return;
  show(HometextPanel, true);
  if (GameObject* text = HomeText.get()) {
    if (auto* drop = text->getComponent<TextAnim>()) drop->OnText();
  }
  TextOff();
}

void GameplayHandler::TextOff() { startSequence(textOff()); }

Sequence GameplayHandler::textOff() {
  co_await wait(kSafePlaceTextSeconds);
  show(HometextPanel, false);
}

// ---- the monster form ------------------------------------------------------------------

// The level controller's attack buttons, health bar and map now speak for this body.
void GameplayHandler::takeOverControls(GameObject& body) {
  GameSystem* controller = hud.get();
  if (!controller) return;
  // Both references change together, so the controller never drives one body's animator while it
  // holds the other as its player. A body without an Animator leaves anim empty.
  controller->Player = body.ref();
  controller->anim = body.getComponent<Animator>();
}

// Swaps the hero for the monster on the spot. The hero must still exist, because the burst and the
// monster both take their place from it; it is destroyed only after that.
void GameplayHandler::ActiveNewMonster() {
  GameObject* hero = chosenHero();
  if (!hero) return;
  World& world = gameObject().world();
  spawnEffect(Effect, hero->transform().position(), kFlatOnTheGround);
  // The way back destroyed the last one: a second change gets a monster made anew.
  if ((!MonsterPlayer.get() || MonsterPlayer.get()->isDestroyPending()) && makeMonster) MonsterPlayer = makeMonster();
  // Read after the step above, which may have put a new object into MonsterPlayer.
  GameObject* monster = MonsterPlayer.get();
  if (!monster) {
    log().error("ActiveNewMonster: the scene has no monster form");
    return;
  }
  monster->transform().setPosition(hero->transform().position());
  monster->transform().setRotation(hero->transform().rotation());
  monster->setActive(true);
  // Hidden at once, since a destroyed object can stay around for a while with its destruction
  // pending.
  hero->setActive(false);
  world.dontDestroyOnLoad(MonsterPlayer);
  // The hero's entry in Player is not refilled here; ReverseMonster does that when the hero is
  // needed again.
  world.destroy(hero->ref());
  log().info("MonsterActive");
  show(Transform1, false);
  show(Transform2, true);  // the monster's own controls take the hero's place
  // The bar starts from the health the monster has now. It is left as it was when the monster has
  // no CharacterHealth.
  if (Slider* bar = MonsterHealth.get()) {
    if (const auto* kit = monster->getComponent<CharacterHealth>()) bar->setValue(kit->currentHealth);
  }
  isActive = false;
  takeOverControls(*monster);
}

void GameplayHandler::ReverseMonster() {
  GameObject* monster = MonsterPlayer.get();
  if (!monster) return;
  // Reads the index itself instead of calling chosenHero, which would log an error for a hero that
  // is gone. Here that is the expected case, and the slot is needed to store the new hero.
  const int index = prefs().getInt(PrefKeys::SelectedPlayer, 0);
  if (index < 0 || static_cast<std::size_t>(index) >= Player.size()) {
    log().error("ReverseMonster: \"SelectedPlayer\" " + std::to_string(index) + " is not a hero");
    return;
  }
  World& world = gameObject().world();
  spawnEffect(Effect, monster->transform().position(), kFlatOnTheGround);
  // The change into the monster destroyed the hero: it comes back new, as the scene makes it.
  ObjectRef& slot = Player[static_cast<std::size_t>(index)];
  // A hero whose destruction is pending can still be reached through its reference, so both cases
  // count as gone. A hero that PlayerParent only hid is still alive and is used again.
  if (!slot.get() || slot.get()->isDestroyPending()) {
    if (makeHero) slot = makeHero(index);
  }
  GameObject* hero = slot.get();
  if (!hero) {
    log().error("ReverseMonster: hero " + std::to_string(index) + " cannot be made again");
    return;
  }
  // After PlayerParent the hero rides the monster: it keeps its place in the world, alone.
  hero->transform().setParent({}, true);
  hero->transform().setPosition(monster->transform().position());
  hero->transform().setRotation(monster->transform().rotation());
  hero->setActive(true);
  world.dontDestroyOnLoad(slot);
  // Comes after the hero has taken over the monster's position and rotation. The next
  // ActiveNewMonster sees that this monster is gone or going and asks makeMonster for another.
  world.destroy(MonsterPlayer);
  log().info("SelectedPlayer Active");
  show(Transform1, true);
  show(Transform2, false);
  isActive = true;
  takeOverControls(*hero);
}

// Unlike ActiveNewMonster, this keeps the hero alive, hidden under the monster, and leaves
// isActive, the on-screen controls and the level controller's references unchanged.
void GameplayHandler::PlayerParent() {
  GameObject* hero = chosenHero();
  if (!hero) return;
  if (!MonsterPlayer.get()) return;
  hero->transform().setParent(MonsterPlayer, true);
  show(MonsterPlayer, true);
  gameObject().world().dontDestroyOnLoad(MonsterPlayer);
  hero->setActive(false);
}

// ---- checkpoints -----------------------------------------------------------------------

void GameplayHandler::placeCheckPoint(ObjectRef GameplayHandler::*slot, ObjectRef Level::*field) {
  // The two member pointers pick which checkpoint object of the director to move and which marker
  // of the level record to move it to, so one body serves all three checkpoints.
  const int levelNo = gameState(*this).Level_No;
  if (levelNo < 1 || static_cast<std::size_t>(levelNo) > GameLevel.size()) return;
  const Level& record = GameLevel[static_cast<std::size_t>(levelNo - 1)];
  // A level that has no marker for this checkpoint leaves the object untouched, without a log
  // line.
  if (!(record.*field).get()) return;
  GameObject* object = (this->*slot).get();
  if (!object) return;
  // Moved before it is shown, so it never becomes active at its old place.
  placeAtMarker(*object, record.*field);
  object->setActive(true);
}

void GameplayHandler::ActiveCheckPoint() { placeCheckPoint(&GameplayHandler::CheckPoint, &Level::CheckPointPos1); }
void GameplayHandler::ActiveCheckPoint2() { placeCheckPoint(&GameplayHandler::CheckPoint2, &Level::CheckPointPos2); }
void GameplayHandler::ActiveCheckPoint3() { placeCheckPoint(&GameplayHandler::CheckPoint3, &Level::CheckPointPos3); }

// ---- cross-promotion -------------------------------------------------------------------

void GameplayHandler::OnClickTarnel() { openOtherGame(engine(), 0); }
void GameplayHandler::OnClickMireko() { openOtherGame(engine(), 1); }

// Called at the end of describe with the same builder, so both halves of the director register
// under one type.
void GameplayHandler::describeFlow(TypeBuilder<GameplayHandler>& t) {
  t.op("activecutcam", &GameplayHandler::activecutcam)
      .op("Disactivecutcam", &GameplayHandler::Disactivecutcam)
      .op("FadeIn", &GameplayHandler::FadeIn)
      .op("Fadeout", &GameplayHandler::Fadeout)
      .op("ActiveSafePlace", &GameplayHandler::ActiveSafePlace)
      .op("TextOff", &GameplayHandler::TextOff)
      .op("ActiveNewMonster", &GameplayHandler::ActiveNewMonster)
      .op("ReverseMonster", &GameplayHandler::ReverseMonster)
      .op("PlayerParent", &GameplayHandler::PlayerParent)
      .op("ActiveCheckPoint", &GameplayHandler::ActiveCheckPoint)
      .op("ActiveCheckPoint2", &GameplayHandler::ActiveCheckPoint2)
      .op("ActiveCheckPoint3", &GameplayHandler::ActiveCheckPoint3)
      .op("OnClickTarnel", &GameplayHandler::OnClickTarnel)
      .op("OnClickMireko", &GameplayHandler::OnClickMireko)
      .field("Effect", &GameplayHandler::Effect)
      .field("Transform2", &GameplayHandler::Transform2)
      .field("MonsterHealth", &GameplayHandler::MonsterHealth)
      .field("CutCams", &GameplayHandler::CutCams)
      .field("FadeImg", &GameplayHandler::FadeImg)
      .field("Marker", &GameplayHandler::Marker)
      .field("HometextPanel", &GameplayHandler::HometextPanel)
      .field("HomeText", &GameplayHandler::HomeText)
      .field("CheckPoint", &GameplayHandler::CheckPoint)
      .field("CheckPoint2", &GameplayHandler::CheckPoint2)
      .field("CheckPoint3", &GameplayHandler::CheckPoint3);
}

}  // namespace cb
