#include "app/fighter_looks.h"

#include <array>
#include <string_view>

#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/core/game_object.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "game/combat/health_controller.h"
#include "game/presentation/fight_feedback.h"
#include "game/presentation/fighter_poses.h"
#include "game/gameplay/level_data.h"
#include "game/presentation/hero_on_show.h"
#include "game/presentation/turntable.h"
#include "game/scenes/gameplay_scene.h"
#include "game/scenes/hero_outfit.h"

namespace cb {
namespace {

FigureLook look(Vec3 shirt, Vec3 trousers, Vec3 skin, Vec3 accent, float height, float bulk, bool hat) {
  FigureLook l;
  l.shirt = shirt;
  l.trousers = trousers;
  l.skin = skin;
  l.accent = accent;
  l.height = height;
  l.bulk = bulk;
  l.hat = hat;
  return l;
}

FigureLook styled(FigureLook l, Hair hair, Sleeves sleeves, bool scowl) {
  l.hair = hair;
  l.sleeves = sleeves;
  l.scowl = scowl;
  return l;
}

FigureLook withBeard(FigureLook l) {
  l.beard = true;
  return l;
}

FigureLook openOver(FigureLook l, Vec3 undershirt) {
  l.openJacket = true;
  l.undershirt = undershirt;
  return l;
}

// Each hero has his own hair, so two of them read apart at a glance.
const std::array<FigureLook, kHeroCount> kHeroes{{
    styled(look({0.90f, 0.16f, 0.14f}, {0.16f, 0.20f, 0.36f}, {0.92f, 0.72f, 0.56f}, {0.20f, 0.12f, 0.06f}, 1.80f, 1.00f, false),
           Hair::Short, Sleeves::Short, false),
    styled(look({0.10f, 0.72f, 0.92f}, {0.90f, 0.90f, 0.94f}, {0.80f, 0.58f, 0.44f}, {0.95f, 0.85f, 0.30f}, 1.74f, 0.92f, false),
           Hair::Spiky, Sleeves::Short, false),
    withBeard(styled(
        look({0.98f, 0.52f, 0.08f}, {0.24f, 0.26f, 0.22f}, {0.58f, 0.40f, 0.28f}, {0.10f, 0.10f, 0.10f}, 1.88f, 1.22f, false),
        Hair::Short, Sleeves::Short, false)),
    styled(look({0.90f, 0.22f, 0.70f}, {0.14f, 0.12f, 0.20f}, {0.95f, 0.78f, 0.66f}, {0.45f, 0.10f, 0.55f}, 1.72f, 0.92f, false),
           Hair::Long, Sleeves::Short, false),
    styled(look({0.98f, 0.84f, 0.12f}, {0.70f, 0.18f, 0.10f}, {0.86f, 0.64f, 0.48f}, {0.85f, 0.30f, 0.05f}, 1.80f, 1.02f, false),
           Hair::Mohawk, Sleeves::Short, false),
    styled(look({0.36f, 0.88f, 0.30f}, {0.10f, 0.16f, 0.12f}, {0.66f, 0.48f, 0.36f}, {0.05f, 0.05f, 0.05f}, 1.78f, 0.98f, true),
           Hair::Short, Sleeves::Short, false),
}};

// Enemy looks by EnemyKind, each its own outline: the gangster in a suit and hat, the
// fighter gang in denim, the bald bearded brute bare-armed, the boss in a hat and long coat
// (given by name below), the brawler in a headband.
const std::array<FigureLook, kEnemyKindCount> kEnemies{{
    openOver(styled(look({0.22f, 0.22f, 0.25f}, {0.12f, 0.12f, 0.14f}, {0.80f, 0.62f, 0.50f}, {0.06f, 0.06f, 0.07f}, 1.78f,
                         1.00f, true),
                    Hair::Short, Sleeves::Long, true),
             {0.86f, 0.86f, 0.84f}),
    // A denim jacket and jeans: a red or maroon one would pass for the first hero's shirt at night.
    openOver(styled(look({0.16f, 0.24f, 0.42f}, {0.13f, 0.19f, 0.33f}, {0.70f, 0.50f, 0.38f}, {0.10f, 0.06f, 0.04f}, 1.80f,
                         1.05f, false),
                    Hair::Short, Sleeves::Long, true),
             {0.80f, 0.80f, 0.76f}),
    withBeard(styled(
        look({0.28f, 0.32f, 0.20f}, {0.18f, 0.18f, 0.14f}, {0.62f, 0.44f, 0.32f}, {0.08f, 0.08f, 0.06f}, 2.00f, 1.35f, false),
        Hair::Bald, Sleeves::Bare, true)),
    openOver(styled(look({0.12f, 0.08f, 0.18f}, {0.06f, 0.05f, 0.08f}, {0.76f, 0.58f, 0.46f}, {0.12f, 0.10f, 0.12f}, 2.10f,
                         1.30f, true),
                    Hair::Short, Sleeves::Long, true),
             {0.78f, 0.76f, 0.72f}),
    styled(look({0.10f, 0.30f, 0.34f}, {0.86f, 0.86f, 0.80f}, {0.66f, 0.46f, 0.34f}, {0.90f, 0.90f, 0.90f}, 1.76f, 0.96f, false),
           Hair::Headband, Sleeves::Bare, true),
}};

// The hat and glasses the hero's outfit shows; a figure without an outfit keeps its look.
void dress(const GameObject& object, FigureLook& look) {
  if (object.transform().find("RealHat")) {
    look.ownHeadgear = shownOwnHeadgear(object);
    look.wornHat = shownHat(object);
    look.glasses = shownGlasses(object);
  }
  look.onStand = object.getComponent<Turntable>() != nullptr;
  const GameObject* parent = object.transform().parent().get();
  look.overVeil = parent && parent->getComponent<HeroOnShow>();
}

bool startsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

// The six looks a level gives its fighters ("fighter_look_0" to "_5"): the gangs wear the
// level's colours on their shirts, the heroes its shade of trousers.
const std::array<Vec3, 6> kGangColours{{
    {0.22f, 0.22f, 0.25f}, {0.12f, 0.36f, 0.40f}, {0.14f, 0.30f, 0.52f},
    {0.46f, 0.40f, 0.12f}, {0.18f, 0.40f, 0.20f}, {0.38f, 0.16f, 0.42f},
}};
const std::array<Vec3, 6> kTrouserShades{{
    {0.16f, 0.20f, 0.36f}, {0.22f, 0.22f, 0.24f}, {0.30f, 0.24f, 0.16f},
    {0.12f, 0.14f, 0.12f}, {0.36f, 0.34f, 0.30f}, {0.20f, 0.12f, 0.10f},
}};

void wearLevelLook(const GameObject& object, FigureLook& look, bool hero) {
  const auto* mesh = object.getComponent<SkinnedMeshRenderer>();
  if (!mesh) return;
  constexpr std::string_view kPrefix = "fighter_look_";
  const std::string_view m = mesh->material;
  if (m.size() != kPrefix.size() + 1 || !startsWith(m, kPrefix)) return;
  look = inLevelLook(look, m.back() - '0', hero);
}

}  // namespace

FigureLook inLevelLook(FigureLook look, int k, bool hero) {
  if (k < 0 || k >= static_cast<int>(kGangColours.size())) return look;
  if (hero) {
    look.trousers = kTrouserShades[static_cast<std::size_t>(k)];
  } else {
    // The gang's colour, kept as dark or light as the kind's own shirt.
    const Vec3 own = look.shirt;
    const float ownLight = (own.x + own.y + own.z) / 3.0f;
    const Vec3 gang = kGangColours[static_cast<std::size_t>(k)];
    const float gangLight = (gang.x + gang.y + gang.z) / 3.0f;
    look.shirt = glm::clamp(gang * (gangLight > 0.0f ? (0.5f * ownLight + 0.5f * gangLight) / gangLight : 1.0f),
                            Vec3(0.0f), Vec3(1.0f));
  }
  return look;
}

FigureLook heroLook(int hero) {
  return hero >= 0 && hero < kHeroCount ? kHeroes[static_cast<std::size_t>(hero)] : kHeroes[0];
}

FigureLook enemyLook(EnemyKind kind) {
  FigureLook enemy = kEnemies[static_cast<std::size_t>(kind)];
  enemy.coat = kind == EnemyKind::Boss;
  return enemy;
}

namespace {

// A struck fighter flashes towards white for a moment.
FigureLook flashed(const GameObject& object, FigureLook look) {
  const FightFeedback* feedback = object.getComponent<FightFeedback>();
  const float k = feedback ? feedback->flash() : 0.0f;
  if (k <= 0.0f) return look;
  const Vec3 white(1.0f, 0.97f, 0.9f);
  const float m = 0.7f * k;
  look.shirt += (white - look.shirt) * m;
  look.trousers += (white - look.trousers) * m;
  look.skin += (white - look.skin) * m;
  return look;
}

FigureLook baseLook(const GameObject& object);

}  // namespace

FigureLook fighterLook(const GameObject& object) { return flashed(object, baseLook(object)); }

namespace {

// The monster form: twice the hero's height and more than twice his breadth, green-grey
// hide, the rags of a shirt, no hat.
const FigureLook kMonster = styled(
    look({0.22f, 0.28f, 0.16f}, {0.16f, 0.14f, 0.12f}, {0.42f, 0.58f, 0.30f}, {0.10f, 0.14f, 0.06f}, 3.6f, 2.2f, false),
    Hair::Bald, Sleeves::Bare, true);

FigureLook baseLook(const GameObject& object) {
  const std::string& name = object.name();
  if (object.compareTag("Player") && name == "MonsterPlayer") return kMonster;
  if (object.compareTag("Player")) {
    FigureLook hero = heroLook(0);
    for (int i = 0; i < kHeroCount; ++i) {
      if (name == heroName(i)) hero = heroLook(i);
    }
    dress(object, hero);
    wearLevelLook(object, hero, true);
    hero.marked = !hero.onStand;
    return hero;
  }
  if (object.compareTag("Enemy")) {
    FigureLook enemy = enemyLook(EnemyKind::Gangster);
    for (EnemyKind kind : {EnemyKind::Gangster, EnemyKind::Fighter, EnemyKind::Brute, EnemyKind::Boss, EnemyKind::Brawler}) {
      if (startsWith(name, enemyKindName(kind))) {
        enemy = enemyLook(kind);
        break;
      }
    }
    wearLevelLook(object, enemy, false);
    return enemy;
  }
  return FigureLook{};
}

}  // namespace

FigureState fighterState(const GameObject& object) {
  FigureState state;
  if (const Animator* animator = object.getComponent<Animator>(); animator && animator->controller) {
    const AnimatorPose pose = animator->poseState();
    state.clip = poseClipForState(pose.state);
    state.t = pose.normalizedTime;
    if (auto index = animator->controller->stateIndex(pose.state)) {
      state.t = poseTimeForState(animator->controller->states[*index], state.t);
    }
    // The motor's "Forward" runs the hero's legs; enemies stride by how far they moved.
    if (animator->controller->parameterIndex("Forward") && object.compareTag("Player")) {
      state.forward = animator->GetFloat("Forward");
      // The motor's crouch shows in the standing state's place.
      if (state.clip == PoseClip::Stand && animator->GetBool("Crouch")) state.clip = PoseClip::Crouch;
    }
  }
  if (object.compareTag("Enemy")) {
    if (const auto* health = object.getComponent<HealthController>();
        health && health->total_power > 0.0f && health->power > 0.0f) {
      state.health = health->power / health->total_power;
    }
  }
  return state;
}

}  // namespace cb
