/*
 * Builds the parts of the gameplay scene that come and go during a level: the monster form and its
 * controls, cut cameras, the fade, goals, vehicles and photo mode. Most are created hidden and
 * handed to the GameplayHandler or the LevelFlow by reference. buildLevelFlow sets the order: the
 * monster body comes before the controls that look up its hands, and the LevelFlow before the
 * controls and vehicles stored in it. The director's levels and player camera are read while
 * building, so they must be set beforehand.
 */
#include "game/scenes/level_flow_scene.h"

#include <string>

#include "engine/character/mini_map_item.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/camera.h"
#include "engine/render/particle_effect.h"
#include "engine/ui/button.h"
#include "engine/ui/button_shortcut.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_builder.h"
#include "game/combat/car_lift.h"
#include "game/combat/car_lifter.h"
#include "game/combat/gang_van.h"
#include "game/combat/health_controller.h"
#include "game/combat/throwing_car_module.h"
#include "game/combat/weapon_damage.h"
#include "game/combat/wheel_rotation.h"
#include "game/gameplay/check_point_reach.h"
#include "game/gameplay/game_system.h"
#include "game/gameplay/gameplay_handler.h"
#include "game/gameplay/level_flow.h"
#include "game/gameplay/safe_house.h"
#include "game/presentation/image_fade.h"
#include "game/presentation/look_at_camera.h"
#include "game/presentation/move_camera.h"
#include "game/presentation/offscreen_marker.h"
#include "game/presentation/photo_mode.h"
#include "game/presentation/text_anim.h"
#include "game/scenes/button_icons.h"
#include "game/scenes/gameplay_hud.h"

namespace cb {
namespace {

// The HUD's button grid, as the attack buttons use it: bottom right, 88 units a button.
constexpr float kMargin = 16.0f;
constexpr float kButtonSize = 88.0f;
constexpr float kGap = 12.0f;
const Vec4 kMonsterGreen{0.30f, 0.72f, 0.22f, 0.92f};
const Vec4 kHeroBlue{0.22f, 0.45f, 0.86f, 0.92f};
const Vec4 kLiftOrange{0.90f, 0.48f, 0.12f, 0.92f};

const Vec3 kCarSize{1.9f, 1.5f, 4.2f};
const Vec3 kVanSize{2.2f, 2.3f, 5.0f};
constexpr float kGangVanHealth = 200.0f;
constexpr int kGangVanReward = 250;
constexpr int kThrowableCars = 4;
constexpr int kGangVans = 2;

// Columns count leftwards and rows upwards from the bottom right corner, with a step of 88 + 12 =
// 100. cell(1, 2) therefore lies at (-16 - 100, 16 + 200) = (-116, 216).
Placement cell(int column, int row) {
  const float step = kButtonSize + kGap;
  return Placement::at({1.0f, 0.0f}, {-kMargin - column * step, kMargin + row * step}, {kButtonSize, kButtonSize});
}

// Target, type and op together name the call that a press makes, and shortcut names the input tied
// to the same button.
Button& flowButton(GameObject& parent, const char* name, const char* label, ObjectRef target, const char* type,
                   const char* op, const char* shortcut, const Placement& place, Vec4 color, const char* icon) {
  Button& b = UiBuilder::button(parent, name, label, place, color);
  b.bind(target, type, op);
  b.gameObject().addComponent<ButtonShortcut>().inputButton = shortcut;
  // The caption is looked up as a child named "Label"; if it or its Text is absent, the font size
  // is simply left alone.
  if (GameObject* text = b.transform().find("Label").get()) {
    if (auto* t = text->getComponent<Text>()) t->fontSize = 18.0f;
  }
  iconAboveLabel(b.gameObject(), icon);
  return b;
}

// Derives ranges from single values: a particle shrinks to 40% of its size, lives for 70% to 100%
// of life and moves at 50% to 100% of speed. The beacon's 2.2, 5 and 14 become an end size of
// 0.88, 3.5 to 5 seconds and speeds of 7 to 14. A burst with rate 0 gives a single puff; a rate
// with burst 0 gives a steady stream.
ParticleEffect& effect(GameObject& o, int burst, float rate, Vec4 from, Vec4 to, float size, float life, float speed,
                       float upward) {
  auto& e = o.addComponent<ParticleEffect>();
  e.burstCount = burst;
  e.emitRate = rate;
  e.colorStart = from;
  e.colorEnd = to;
  e.sizeStart = size;
  e.sizeEnd = size * 0.4f;
  e.lifetimeMin = life * 0.7f;
  e.lifetimeMax = life;
  e.speedMin = speed * 0.5f;
  e.speedMax = speed;
  e.upward = upward;
  return e;
}

ObjectRef burstTemplate(World& world, const char* name, Vec4 color, int count, float size) {
  GameObject& t = world.createTemplate(name);
  // The end colour is the same colour with alpha 0, so the particles fade out without changing
  // hue.
  auto& e = effect(t, count, 0.0f, color, Vec4(Vec3(color), 0.0f), size, 0.9f, 5.0f, 0.3f);
  e.playOnAwake = true;
  // Copies clean up after themselves, so whoever spawns one does not have to keep track of it.
  e.removeWhenDone = true;
  return t.ref();
}

// A shot for each level: ahead of where the hero starts, a little aside and above, turned on
// the hero by its LookAtCamera once the level knows who that is.
void buildCutCams(World& world, GameplayHandler& director) {
  ObjectRef root = world.createObject("CutCams").ref();
  for (std::size_t i = 0; i < director.GameLevel.size(); ++i) {
    GameObject& cam = world.createObject("CutCam" + std::to_string(i + 1), root);
    // A level without a start position still gets a camera, left where it was created, so that
    // CutCams and GameLevel keep the same indices.
    if (const GameObject* start = director.GameLevel[i].PlayerPos.get()) {
      const Quat facing = start->transform().rotation();
      // The offset is turned by the start's rotation, so 7.5 ahead is measured along the hero's
      // facing and not along a world axis.
      cam.transform().setPosition(start->transform().position() + facing * Vec3(2.5f, 2.6f, 7.5f));
    }
    cam.addComponent<Camera>().fieldOfView = 60.0f;
    cam.addComponent<LookAtCamera>();
    cam.setActive(false);
    director.CutCams.push_back(cam.ref());
  }
}

// Over the HUD and the story, under the level's panels.
void buildFade(World& world, GameplayHandler& director) {
  GameObject& canvas = UiBuilder::canvas(world, "FadeCanvas", 8);
  GameObject& veil = UiBuilder::panel(canvas, "FadeImg", Placement::stretch(), Vec4(0.0f, 0.0f, 0.0f, 0.0f));
  // The veil covers the whole screen and would otherwise take the presses meant for the buttons
  // under it.
  veil.getComponent<Image>()->raycastTarget = false;
  veil.addComponent<ImageFade>();
  veil.setActive(false);
  director.FadeImg = veil.ref();
}

// The safe house: a column of light seen from across the city, over its volume.
void buildSafeHouse(World& world, GameplayHandler& director, GameObject& hudCanvas) {
  GameObject& marker = world.createObject("SafeHouse");
  marker.setTag("SafePlace");
  auto& volume = marker.addComponent<BoxCollider>();
  volume.size = Vec3(7.0f, 4.0f, 7.0f);
  // Raised by half of its height of 4, so the volume stands on the marker's origin instead of
  // being sunk halfway into the ground.
  volume.center = Vec3(0.0f, 2.0f, 0.0f);
  volume.isTrigger = true;
  marker.addComponent<SafeHouse>();
  marker.addComponent<MiniMapItem>().kind = "goal";
  GameObject& beacon = world.createObject("Beacon", marker.ref());
  // Few, large and slow to fade: seen from across the ward at little cost in pixels.
  auto& light = effect(beacon, 0, 16.0f, Vec4(0.55f, 1.0f, 0.45f, 0.95f), Vec4(0.3f, 0.9f, 0.3f, 0.0f), 2.2f, 5.0f,
                       14.0f, 1.0f);
  // Without gravity nothing pulls the column back down. At 16 particles a second, each living at
  // most 5 seconds, about 80 exist at once, well under the limit of 200.
  light.gravity = 0.0f;
  light.spawnRadius = 0.8f;
  light.maxParticles = 200;
  light.playOnAwake = true;
  // The beacon is a child, so it appears and disappears together with the marker.
  marker.setActive(false);
  director.Marker = marker.ref();

  GameObject& panel = UiBuilder::group(hudCanvas, "HometextPanel", Placement::stretch());
  Placement low = Placement::at({0.5f, 0.0f}, {0.0f, 0.0f}, {900.0f, 90.0f});
  Text& text = UiBuilder::text(panel, "HomeText", "All down! Get to the safe house!", low, 46);
  text.color = Vec4(0.55f, 1.0f, 0.45f, 1.0f);
  text.transform().localPosition.y = TextAnim::kHighY;  // it drops in from above
  text.gameObject().addComponent<TextAnim>().MyText = text.object();
  panel.setActive(false);
  director.HometextPanel = panel.ref();

  // Which way to turn while the house is out of view.
  Text& arrow = UiBuilder::text(hudCanvas, "SafeHouseArrow", "", Placement::at({1.0f, 0.5f}, {-20.0f, 0.0f}, {320, 50}), 32);
  arrow.color = text.color;
  arrow.gameObject().setActive(false);
  auto& pointer = marker.addComponent<OffscreenMarker>();
  pointer.target = marker.ref();
  // Taken from the director at this moment, so a camera assigned to PlayerCamera later would not
  // reach the pointer.
  pointer.view = director.PlayerCamera;
  pointer.arrow = arrow.object();
  director.HomeText = text.object();
}

void buildCheckPoints(World& world, GameplayHandler& director) {
  // Member pointers let one loop fill three separate fields of the director; their order is the
  // order of the check points.
  ObjectRef GameplayHandler::*slots[] = {&GameplayHandler::CheckPoint, &GameplayHandler::CheckPoint2,
                                         &GameplayHandler::CheckPoint3};
  for (int i = 0; i < 3; ++i) {
    GameObject& point = world.createObject("CheckPoint" + std::string(i == 0 ? "" : std::to_string(i + 1)));
    point.setTag("CheckPoint");
    auto& volume = point.addComponent<SphereCollider>();
    volume.radius = 4.0f;
    volume.isTrigger = true;
    auto& reach = point.addComponent<CheckPointReach>();
    reach.director = &director;
    // The number of the check point that follows, counted from 1: the first gets 2, the second
    // gets 3 and the last gets 0, as none comes after it.
    reach.next = i < 2 ? i + 2 : 0;
    point.addComponent<MiniMapItem>().kind = "goal";
    auto& glow = effect(point, 0, 18.0f, Vec4(1.0f, 0.85f, 0.25f, 0.9f), Vec4(1.0f, 0.6f, 0.1f, 0.0f), 0.5f, 2.0f,
                        4.0f, 1.0f);
    glow.gravity = 0.0f;
    glow.spawnRadius = 2.5f;
    glow.playOnAwake = true;
    point.setActive(false);
    director.*slots[i] = point.ref();
  }
}

// The common base of cars and vans: a solid box, a body and four wheels. It comes back inactive,
// and the callers add the rest while it is hidden.
GameObject& vehicle(World& world, const std::string& name, const char* tag, Vec3 size) {
  GameObject& car = world.createObject(name);
  car.setTag(tag);
  auto& body = car.addComponent<BoxCollider>();
  body.size = size;
  // Raised by half the height, 0.75 for a car 1.5 high, so the underside of the box is at the
  // vehicle's origin.
  body.center = Vec3(0.0f, size.y * 0.5f, 0.0f);
  auto& rigid = car.addComponent<Rigidbody>();
  // Kinematic, so neither gravity nor a collision moves the vehicle; it goes only where code puts
  // it.
  rigid.isKinematic = true;
  rigid.mass = 1200.0f;
  giveWheels(world, car);
  car.setActive(false);
  return car;
}

GameObject& throwableCar(World& world, int n) {
  GameObject& car = vehicle(world, "ThrowableCar" + std::to_string(n), "Car", kCarSize);
  // Its volume, a little larger than the car, is where a thrown car finds what it hits.
  auto& volume = car.addComponent<BoxCollider>();
  // Adding 0.8 in total makes the trigger reach 0.4 past the solid body on every side.
  volume.size = kCarSize + Vec3(0.8f);
  volume.center = Vec3(0.0f, kCarSize.y * 0.5f, 0.0f);
  volume.isTrigger = true;
  auto& module = car.addComponent<ThrowingCarModule>();
  // On a child of its own, so the damage belongs to this box alone and not to the car's other two
  // colliders.
  GameObject& killer = world.createObject("EnemyKiller", car.ref());
  auto& box = killer.addComponent<BoxCollider>();
  // Reaches 0.6 past the car at the sides and ends, farther than the 0.4 of the car's own trigger,
  // and 0.3 above and below.
  box.size = kCarSize + Vec3(1.2f, 0.6f, 1.2f);
  box.center = Vec3(0.0f, kCarSize.y * 0.5f, 0.0f);
  box.isTrigger = true;
  box.setEnabled(false);  // armed when the car is thrown
  auto& damage = killer.addComponent<WeaponDamage>();
  damage.OtherTag = "Enemy";
  damage.damage = 100.0f;
  module.enemyKiller = killer.ref();
  return car;
}

GameObject& gangVan(World& world, GameSystem& hud, ObjectRef explosion, int n) {
  // Tagged "LiftCar" where throwable cars are tagged "Car", so a search by tag tells the two kinds
  // apart.
  GameObject& van = vehicle(world, "GangVan" + std::to_string(n), "LiftCar", kVanSize);
  auto& health = van.addComponent<HealthController>();
  // Both values are set together so that the van starts at full health.
  health.power = health.total_power = kGangVanHealth;
  health.hud = &hud;
  auto& self = van.addComponent<GangVan>();
  self.explosion = explosion;
  self.reward = kGangVanReward;
  return van;
}

void buildMonsterControls(World& world, GameplayHandler& director, GameSystem& hud, const GameplayHud& ui,
                          LevelFlow& flow) {
  GameObject& canvas = *ui.canvas;
  const ObjectRef self = director.object();
  // MONSTER goes into ui.transform1 and HERO into Transform2, both in cell(0, 2), so the button
  // for changing form keeps its place on the screen in either form.
  Button& change = flowButton(*ui.transform1, "MonsterButton", "MONSTER", self, GameplayHandler::kTypeName,
                              "ActiveNewMonster", "Transform", cell(0, 2), kMonsterGreen, "monster");
  change.gameObject().setActive(false);  // the levels with the monster show it
  flow.monsterButton = change.object();

  GameObject& monsterForm = UiBuilder::group(canvas, "Transform2", Placement::stretch());
  flowButton(monsterForm, "HeroButton", "HERO", self, GameplayHandler::kTypeName, "ReverseMonster", "HeroForm",
             cell(0, 2), kHeroBlue, "hero");
  // A world object of its own, outside the monster's button group, so hiding that group does not
  // switch the lifting components off.
  GameObject& lift = world.createObject("CarLift");
  auto& carLift = lift.addComponent<CarLift>();
  carLift.hud = &hud;
  auto& lifter = lift.addComponent<CarLifter>();
  lifter.director = &director;
  Button& liftButton = flowButton(monsterForm, "LiftButton", "LIFT", lift.ref(), CarLifter::kTypeName, "OnLiftPressed",
                                  "Lift", cell(1, 2), kLiftOrange, "lift");
  liftButton.gameObject().setActive(false);
  lifter.LiftButton = liftButton.object();
  UiBuilder::text(monsterForm, "MonsterLabel", "MONSTER",
                  Placement::at({0, 1}, {HudLayout::kMargin, -140}, {120, 22}), 17, TextAlign::Left);
  // Starts 56 further right and is 56 narrower, which makes room for the label while the right end
  // stays at kBarLeft + kBarWidth.
  GameObject& bar = UiBuilder::group(monsterForm, "MonsterHealth",
                                     Placement::at({0, 1}, {HudLayout::kBarLeft + 56.0f, -142}, {HudLayout::kBarWidth - 56.0f, 18}));
  auto& slider = bar.addComponent<Slider>();
  slider.maxValue = kMonsterHealth;
  slider.value = kMonsterHealth;
  // The bar only displays health; left interactable, it could be dragged by the player.
  slider.interactable = false;
  director.MonsterHealth = &slider;
  monsterForm.setActive(false);
  director.Transform2 = monsterForm.ref();

  // Lifted cars hang from the monster's "Hands" child, so the body has to exist before this
  // function runs. A body built later by makeMonster sets this parent anew.
  if (GameObject* monster = director.MonsterPlayer.get()) carLift.liftCarParent = monster->transform().find("Hands");
}

// The pause screen's photo button and the free camera it flies.
void buildPhotoMode(World& world, GameSystem& hud, const GameplayHud& ui, ObjectRef viewCamera) {
  GameObject& cam = world.createObject("PhotoCamera");
  cam.addComponent<Camera>();
  cam.addComponent<MoveCamera>();
  cam.setActive(false);
  // Added to the HUD's own object because the photo button is bound to that object and its handler
  // is looked up there.
  auto& photo = hud.gameObject().addComponent<PhotoMode>();
  photo.hud = &hud;
  photo.PhotoCamera = cam.ref();
  photo.ViewCamera = viewCamera;
  photo.HudCanvas = ui.canvas->ref();
  // Without a pause screen the photo mode is still set up, but no button for it is made here.
  if (GameObject* pause = hud.pauseScreen.get()) {
    Button& b = UiBuilder::button(*pause, "PhotoButton", "Photo", Placement::at({0.5f, 0.5f}, {0, -240}, {300, 84}),
                                  Vec4(0.28f, 0.34f, 0.50f, 1.0f));
    b.bind(hud.object(), PhotoMode::kTypeName, "OnPhotoPressed");
  }
}

}  // namespace

void giveWheels(World& world, GameObject& car) {
  const float x = 0.85f;
  const float z = 1.35f;
  // Offsets from the vehicle's origin: 0.85 to either side, 1.35 to front and back, and 0.35 up.
  // They do not depend on the vehicle's size, so the longer van has its wheels in the same places
  // as a car.
  const Vec3 corners[] = {{x, 0.35f, z}, {-x, 0.35f, z}, {x, 0.35f, -z}, {-x, 0.35f, -z}};
  for (int i = 0; i < 4; ++i) {
    GameObject& wheel = world.createObject("Wheel" + std::to_string(i), car.ref());
    wheel.transform().localPosition = corners[i];
    wheel.addComponent<WheelRotation>();
  }
}

void buildLevelFlow(World& world, GameplayHandler& director, GameSystem& hud, const GameplayHud& ui,
                    const MonsterParts& monster) {
  director.Effect = burstTemplate(world, "ChangeOfForm", Vec4(0.45f, 1.0f, 0.35f, 1.0f), 60, 0.35f);
  // A copy, since the gaps are filled in below and the caller's set is const. makeMonster keeps
  // the filled copy, so later bodies use the same crack effects as the first.
  MonsterParts parts = monster;
  if (!parts.crackBurst) parts.crackBurst = burstTemplate(world, "MonsterCrackDust", Vec4(0.55f, 0.5f, 0.45f, 0.9f), 14, 0.3f);
  if (!parts.crackMark) {
    GameObject& mark = world.createObject("MonsterCrack");
    auto& e = effect(mark, 40, 0.0f, Vec4(0.08f, 0.07f, 0.06f, 1.0f), Vec4(0.08f, 0.07f, 0.06f, 0.0f), 0.45f, 3.0f,
                     3.0f, 0.0f);
    e.flatten = 0.0f;
    e.playOnAwake = true;
    mark.setActive(false);
    parts.crackMark = mark.ref();
  }
  director.MonsterPlayer = buildMonsterBody(world, hud, parts).ref();
  // Held as a Ref because makeMonster can be called long after this function has returned, and the
  // HUD may be gone by then.
  Ref<GameSystem> controller(&hud);
  // Builds another monster body on demand. The world is captured by reference and must outlive
  // this function object, while parts is captured by value because the local ends here. An empty
  // result means the HUD no longer exists. MonsterPlayer is not updated, so storing the new body
  // is up to the caller.
  director.makeMonster = [&world, controller, parts]() -> ObjectRef {
    GameSystem* h = controller.get();
    if (!h) return {};
    GameObject& body = buildMonsterBody(world, *h, parts);
    // The new body's hands are where lifted cars ride.
    if (auto* lift = world.findComponent<CarLift>()) lift->liftCarParent = body.transform().find("Hands");
    return body.ref();
  };

  buildCutCams(world, director);
  buildFade(world, director);
  buildSafeHouse(world, director, *ui.canvas);
  buildCheckPoints(world, director);

  // Made before the controls and vehicles, because the monster button and both vehicle lists are
  // stored in it.
  auto& flow = director.gameObject().addComponent<LevelFlow>();
  flow.director = &director;
  buildMonsterControls(world, director, hud, ui, flow);
  // The cars are still hidden and have been given no position; the flow receives only references
  // to them.
  for (int i = 0; i < kThrowableCars; ++i) flow.throwableCars.push_back(throwableCar(world, i).ref());
  buildPhotoMode(world, hud, ui, director.PlayerCamera);
  for (int i = 0; i < kGangVans; ++i) flow.gangVans.push_back(gangVan(world, hud, monster.cues.effects.carExplosion, i).ref());
}

}  // namespace cb
