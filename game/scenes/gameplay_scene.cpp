#include "game/scenes/gameplay_scene.h"

#include <array>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/character/character_health.h"
#include "engine/character/mini_map.h"
#include "engine/runtime/engine.h"
#include "engine/core/game_object.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/navigation_world.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "game/combat/enemy_ai.h"
#include "game/combat/health_controller.h"
#include "game/combat/fighter_animator_controllers.h"
#include "game/combat/hero_motor.h"
#include "game/combat/hit_stop.h"
#include "game/scenes/button_clicks.h"
#include "game/gameplay/game_system.h"
#include "game/gameplay/game_timer.h"
#include "game/gameplay/gameplay_handler.h"
#include "game/gameplay/instructions.h"
#include "game/gameplay/level_pause_keys.h"
#include "game/gameplay/level_data.h"
#include "game/gameplay/level_spawner.h"
#include "game/presentation/fight_effects.h"
#include "game/presentation/fight_feedback.h"
#include "game/presentation/wreck_fires.h"
#include "game/scenes/city_navigation.h"
#include "game/scenes/city_physics.h"
#include "game/scenes/enemy_templates.h"
#include "game/scenes/gameplay_hud.h"
#include "game/scenes/hero_combat.h"
#include "game/scenes/hero_outfit.h"
#include "game/scenes/hero_rig.h"
#include "game/scenes/level_looks.h"
#include "game/scenes/level_flow_scene.h"
#include "game/scenes/traffic.h"
#include "game/saved_state/game_state.h"

namespace cb {
namespace {

constexpr std::array<const char*, kHeroCount> kHeroNames{"Rook", "Vega", "Tank", "Jinx", "Blaze", "Shade"};

ObjectRef marker(World& world, ObjectRef parent, const std::string& name, const ScenePointData& point) {
  GameObject& m = world.createObject(name, parent);
  m.transform().setPosition(point.position);
  m.transform().setRotation(quatFromEulerDegrees(point.rotationDegrees));
  return m.ref();
}

ObjectRef optionalMarker(World& world, ObjectRef parent, const std::string& name,
                         const std::optional<ScenePointData>& point) {
  return point ? marker(world, parent, name, *point) : ObjectRef();
}

ObjectRef hidden(World& world, const std::string& name, ObjectRef parent = {}) {
  GameObject& o = world.createObject(name, parent);
  o.setActive(false);
  return o.ref();
}

std::vector<Level> buildLevels(World& world, const std::array<ObjectRef, kEnemyKindCount>& templates) {
  std::vector<Level> levels;
  ObjectRef root = world.createObject("LevelPoints").ref();
  for (const LevelRecordData& data : loadLevelRecords(Resources::of(world.engine()))) {
    Level level;
    ObjectRef folder = world.createObject("Level" + std::to_string(data.levelNo), root).ref();
    if (data.valid) {
      level.Timer = data.timer;
      level.PlayerPos = marker(world, folder, "PlayerPos", data.playerPos);
      for (std::size_t i = 0; i < data.enemyPos.size(); ++i) {
        level.EnemyPos.push_back(marker(world, folder, "EnemyPos" + std::to_string(i), data.enemyPos[i]));
      }
      for (EnemyKind kind : data.enemy) level.Enemy.push_back(templates[static_cast<std::size_t>(kind)]);
      level.SafePlace = optionalMarker(world, folder, "SafePlace", data.safePlace);
      level.CheckPointPos1 = optionalMarker(world, folder, "CheckPointPos1", data.checkPointPos1);
      level.CheckPointPos2 = optionalMarker(world, folder, "CheckPointPos2", data.checkPointPos2);
      level.CheckPointPos3 = optionalMarker(world, folder, "CheckPointPos3", data.checkPointPos3);
      level.IsDialogeActive = data.isDialogeActive;
      level.PlayerParticpate = data.playerParticpate;
      level.OtherParticpent = data.otherParticpent;
      level.ButcherParticpent = data.butcherParticpent;
      level.PlayerDialoge = data.playerDialoge;
      level.otherDialoge = data.otherDialoge;
      level.ButcherDialoge = data.butcherDialoge;
    }
    // A placeholder record keeps its place in the list and has no points: its set-up stops.
    levels.push_back(std::move(level));
  }
  return levels;
}

// The look and sound of blows, shared by every fighter: one set of sounds, one set of effects.
FightCues fightCuesFor(World& world) {
  FightCues f;
  f.effects = buildCombatEffects(world);
  GameObject& root = world.createObject("FightSounds");
  auto sound = [&](const char* name, const char* clip) -> Ref<AudioSource> {
    GameObject& o = world.createObject(name, root.ref());
    auto& s = o.addComponent<AudioSource>();
    s.clip = clip;
    return &s;
  };
  f.swingSound = sound("Swing", "swing");
  f.hitSound = sound("Blow", "punch");
  f.deathSound = sound("Death", "death");
  f.landingSound = sound("Landing", "landing");
  f.crackSound = sound("Crack", "crack");
  f.wardSound = sound("Ward", "hit");
  return f;
}

// A blow does not throw the hero: he stays where the player steers him, within reach of
// whoever struck him, so a trade of blows stays a trade. He still holds in the hit-stop.
constexpr float kHeroKnockShare = 0.0f;

// What a blow does to a fighter beyond its health: how it looks and sounds, and the
// hit-stop and knock-back that let it be felt.
void giveFightFeedback(GameObject& fighter, const FightCues& cues) {
  fighter.addComponent<FightFeedback>().cues = cues;
  fighter.addComponent<HitStop>();
}

}  // namespace

const char* heroName(int index) {
  if (index < 0 || index >= kHeroCount) return "";
  return kHeroNames[static_cast<std::size_t>(index)];
}

void buildGameplayScene(World& world) {
  // The streets the fighters walk; built on the first load, reused on every later one.
  const CityLayout city = loadCityLayout(Resources::of(world.engine()));
  if (auto mesh = cityNavMesh(city)) NavigationWorld::of(world.engine()).setMesh(std::move(mesh));
  buildCityColliders(world, city);

  buildModeSky(world);
  buildRoadLook(world);
  GameObject& systemObject = world.createObject("GameSystem");
  GameSystem& hud = systemObject.addComponent<GameSystem>();
  systemObject.addComponent<LevelPauseKeys>().hud = &hud;

  const FightCues feedback = fightCuesFor(world);
  auto& fires = world.createObject("WreckFires").addComponent<WreckFires>();
  fires.explosion = feedback.effects.carExplosion;
  fires.fire = feedback.effects.wreckFire;

  // Heroes start hidden; the set-up shows the chosen one.
  ObjectRef heroRoot = world.createObject("Heroes").ref();
  std::vector<ObjectRef> heroes;
  // The special attack's crack: the level controller moves it under the hero and shows it.
  GameObject& specialCracks = world.createObject("SpecialCracks");
  specialCracks.setActive(false);
  hud.Cracks = specialCracks.ref();
  // The hero's landings are seen through its fight feedback; the motor's thud is the same one.
  HeroEffects heroEffects;
  heroEffects.landingSound = feedback.landingSound;
  Ref<GameSystem> controller(&hud);
  // Also how a hero comes back from the monster form, which destroyed the one there was.
  auto makeHero = [&world, controller, heroRoot, feedback, heroEffects](int i) -> GameObject* {
    GameSystem* h = controller.get();
    if (!h) return nullptr;
    GameObject& hero = world.createObject(heroName(i), heroRoot);
    hero.setTag("Player");
    giveHeroCombat(world, hero, *h);
    dressFromSaves(hero);  // the hat and glasses chosen in the showroom
    giveAnimator(hero, heroMovesController());
    giveFightFeedback(hero, feedback);
    hero.getComponent<HitStop>()->knockShare = kHeroKnockShare;
    rigHero(world, hero, heroEffects);
    giveLevelLook(hero);
    hero.setActive(false);
    return &hero;
  };
  for (int i = 0; i < kHeroCount; ++i) heroes.push_back(makeHero(i)->ref());

  const std::array<ObjectRef, kEnemyKindCount> templates = buildEnemyTemplates(world, hud);
  for (ObjectRef t : templates) {
    GameObject* enemy = t.get();
    if (!enemy) continue;
    giveFightFeedback(*enemy, feedback);
    giveLevelLook(*enemy);
    // The kit's health beside the game's own, as every fighter has it: what the monster's
    // crush lowers (the controller copies it into its own power).
    if (!enemy->getComponent<CharacterHealth>()) {
      if (const auto* health = enemy->getComponent<HealthController>()) {
        auto& kit = enemy->addComponent<CharacterHealth>();
        kit.maxHealth = kit.currentHealth = health->power;
      }
    }
    // The game's own enemies bleed through their behaviour, at the mouth.
    if (auto* ai = enemy->getComponent<EnemyAI>()) {
      ai->WhenHit = feedback.effects.blood;
      enemy->getComponent<FightFeedback>()->bloodOnHit = false;
    }
  }
  const TrafficScene traffic = buildTraffic(world, city);
  for (ObjectRef car : traffic.cars) {
    if (GameObject* c = car.get()) giveWheels(world, *c);
  }

  ObjectRef camera = hidden(world, "PlayerCamera");
  for (ObjectRef hero : heroes) {
    if (auto* motor = hero->getComponent<HeroMotor>()) motor->cameraTransform = camera;
  }
  ObjectRef finish = world.createObject("Finish").ref();
  GameObject& countdownObject = world.createObject("GameTimer");
  auto& countdown = countdownObject.addComponent<GameTimer>();
  countdown.setEnabled(false);  // the director's start step switches the clock on

  GameObject& storyObject = world.createObject("Story");
  auto& story = storyObject.addComponent<instructions>();
  const GameplayHud ui = buildGameplayHud(world, hud, countdown, story);
  // The pause and level-end panels take the keyboard and controller focus; the touch HUD
  // under them does not (its arrows move the hero).
  if (GameObject* panels = world.findByPath("PanelsCanvas").get()) {
    if (auto* canvas = panels->getComponent<Canvas>()) canvas->navigable = true;
  }

  GameObject& directorObject = world.createObject("GameplayHandler");
  // The resource-driven spawner wakes first, then the director's start step sets the level
  // up again from the records, which is the set-up that counts.
  auto& spawner = directorObject.addComponent<LevelSpawner>();
  spawner.Player = heroes;
  spawner.Enemy = templates[static_cast<std::size_t>(EnemyKind::Gangster)];
  spawner.Gangster = templates[static_cast<std::size_t>(EnemyKind::Gangster)];
  spawner.Fighter = templates[static_cast<std::size_t>(EnemyKind::Fighter)];
  spawner.finish = finish;
  spawner.ins = &story;

  auto& director = directorObject.addComponent<GameplayHandler>();
  director.hud = &hud;
  director.GameLevel = buildLevels(world, templates);
  director.Player = heroes;
  director.PlayerCamera = camera;
  director.VUICanvas = ui.canvas->ref();
  director.Transform1 = ui.transform1->ref();
  director.finish = finish;
  director.Timer = ui.timer->ref();
  director.GameTimer = countdownObject.ref();
  director.makeHero = [makeHero, camera](int index) -> ObjectRef {
    GameObject* hero = makeHero(index);
    if (!hero) return {};
    if (auto* motor = hero->getComponent<HeroMotor>()) motor->cameraTransform = camera;
    return hero->ref();
  };
  MonsterParts monster;
  monster.cues = feedback;
  monster.effects = heroEffects;
  monster.camera = camera;
  buildLevelFlow(world, director, hud, ui, monster);

  // The map follows the hero, and the monster once the hero form has gone.
  GameObject& mapObject = world.createObject("MiniMap");
  auto& map = mapObject.addComponent<MiniMap>();
  map.followRule = [&state = gameState(world.engine())] {
    GameplayHandler* d = state.gameplayHandler.get();
    if (!d) return ObjectRef();
    if (!d->isActive) return d->MonsterPlayer;
    // The level controller's own record of the hero, which asks nothing and logs nothing.
    GameSystem* controller = d->hud.get();
    return controller ? controller->Player : ObjectRef();
  };
  clickOnEveryButton(world, hud.buttonClickedSound);
}

}  // namespace cb
