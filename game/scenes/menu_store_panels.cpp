#include "game/scenes/menu_store_panels.h"

#include <array>
#include <string>
#include <vector>

#include "engine/runtime/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_builder.h"
#include "game/front_end/character_selection.h"
#include "game/front_end/daily_reward_offer.h"
#include "game/front_end/menu.h"
#include "game/front_end/menu_system.h"
#include "game/front_end/player_selection.h"
#include "game/front_end/store_manager.h"
#include "game/front_end/store_system.h"
#include "game/front_end/hats_controller.h"
#include "game/front_end/shades_controller.h"
#include "game/front_end/worn_marks.h"
#include "game/front_end/shown_hero_marks.h"
#include "game/gameplay/level_data.h"
#include "game/presentation/turntable.h"
#include "game/scenes/gameplay_scene.h"
#include "game/scenes/hero_outfit.h"

namespace cb {
namespace {

constexpr int kHeroes = 6;

// Prices: the carousel in reward coins, the showroom and the hero store in coins.
constexpr std::array<int, kHeroes> kCardPrices{0, 100, 250, 500, 750, 1000};
constexpr std::array<int, kHeroes> kShowroomPrices{0, 1500, 3000, 4500, 6000, 8000};
constexpr std::array<float, kHeroes> kStorePrices{0.0f, 1000.0f, 2000.0f, 3000.0f, 4000.0f, 5000.0f};
constexpr std::array<const char*, kHeroes> kHeroLines{
    "Street brawler, steady fists", "Quick feet, fast combos",   "Heavy hitter, slow to fall",
    "Tricky kicks, light frame",    "Hot temper, big swings",    "Silent striker, hard to read"};
constexpr std::array<const char*, 4> kHatNames{"Cap", "Top Hat", "Wide", "Beanie"};
constexpr std::array<const char*, 4> kGlassNames{"Shades", "Visor", "Rounds", "Goggles"};

// The palette of the hero screens.
const Vec4 kBackdrop{0.06f, 0.07f, 0.13f, 1.0f};
const Vec4 kBar{0.10f, 0.12f, 0.21f, 0.94f};
const Vec4 kCard{0.14f, 0.17f, 0.29f, 1.0f};
const Vec4 kGo{0.20f, 0.66f, 0.32f, 1.0f};
const Vec4 kBuy{0.96f, 0.62f, 0.16f, 1.0f};
const Vec4 kNeutral{0.55f, 0.62f, 0.80f, 1.0f};
const Vec4 kTab{0.36f, 0.44f, 0.66f, 1.0f};
const Vec4 kWarn{0.86f, 0.33f, 0.22f, 1.0f};
const Vec4 kGold{0.96f, 0.76f, 0.20f, 1.0f};
const Vec4 kText{0.95f, 0.96f, 1.0f, 1.0f};
const Vec4 kDim{0.70f, 0.74f, 0.86f, 1.0f};
const Vec4 kLock{0.02f, 0.02f, 0.05f, 0.72f};

// Shirt, trousers and skin of each hero, as their figures wear them in a level.
struct HeroColours {
  Vec4 shirt, trousers, skin, hair;
};
const std::array<HeroColours, kHeroes> kHeroColours{{
    {{0.90f, 0.16f, 0.14f, 1}, {0.16f, 0.20f, 0.36f, 1}, {0.92f, 0.72f, 0.56f, 1}, {0.20f, 0.12f, 0.06f, 1}},
    {{0.10f, 0.72f, 0.92f, 1}, {0.90f, 0.90f, 0.94f, 1}, {0.80f, 0.58f, 0.44f, 1}, {0.95f, 0.85f, 0.30f, 1}},
    {{0.98f, 0.52f, 0.08f, 1}, {0.24f, 0.26f, 0.22f, 1}, {0.58f, 0.40f, 0.28f, 1}, {0.10f, 0.10f, 0.10f, 1}},
    {{0.90f, 0.22f, 0.70f, 1}, {0.14f, 0.12f, 0.20f, 1}, {0.95f, 0.78f, 0.66f, 1}, {0.45f, 0.10f, 0.55f, 1}},
    {{0.98f, 0.84f, 0.12f, 1}, {0.70f, 0.18f, 0.10f, 1}, {0.86f, 0.64f, 0.48f, 1}, {0.85f, 0.30f, 0.05f, 1}},
    {{0.36f, 0.88f, 0.30f, 1}, {0.10f, 0.16f, 0.12f, 1}, {0.66f, 0.48f, 0.36f, 1}, {0.05f, 0.05f, 0.05f, 1}},
}};

constexpr float kGap = 6.0f;
// The strip a portrait screen keeps at its top for the advert banner.
constexpr float kPortraitBannerStrip = 100.0f;

// A box across [x0, x1] of the parent's width, `height` tall, with its bottom `y` above the
// parent's bottom edge (or, from the top, its top `y` below the top edge).
Placement fromBottom(float x0, float x1, float y, float height) {
  return {{x0, 0.0f}, {x1, 0.0f}, {0.5f, 0.0f}, {0.0f, y}, {-2.0f * kGap, height}};
}
Placement fromTop(float x0, float x1, float y, float height) {
  return {{x0, 1.0f}, {x1, 1.0f}, {0.5f, 1.0f}, {0.0f, -y}, {-2.0f * kGap, height}};
}
// Cell i of n equal cells across the parent's width, with a margin at both sides.
float cellStart(int i, int n) { return 0.02f + 0.96f * static_cast<float>(i) / static_cast<float>(n); }
float cellEnd(int i, int n) { return cellStart(i + 1, n); }

GameObject& hiddenPanel(GameObject& parent, std::string name, const Placement& place, Vec4 color) {
  GameObject& p = UiBuilder::panel(parent, std::move(name), place, color);
  p.setActive(false);
  return p;
}

Text& label(GameObject& parent, std::string name, std::string text, const Placement& place, float size,
            Vec4 color = kText, TextAlign align = TextAlign::Center) {
  Text& t = UiBuilder::text(parent, std::move(name), std::move(text), place, size, align);
  t.color = color;
  return t;
}

Button& button(GameObject& parent, std::string name, std::string text, const Placement& place, Vec4 color,
               float fontSize = 28.0f) {
  Button& b = UiBuilder::button(parent, std::move(name), std::move(text), place, color);
  if (Text* t = b.gameObject().getComponentInChildren<Text>(true)) t->fontSize = fontSize;
  return b;
}

// Shows one object and hides another: the tabs and the overlay panels.
void switchTo(Button& b, ObjectRef show, ObjectRef hide) {
  if (show) b.bind(show, "GameObject", "SetActive", {Value(true)});
  if (hide) b.bind(hide, "GameObject", "SetActive", {Value(false)});
}

// Decoration lets taps through to whatever lies under it.
Image& decoration(GameObject& parent, std::string name, const Placement& place, Vec4 color) {
  return UiBuilder::fillImage(parent, std::move(name), place, color);
}

// A flat picture of a hero in its colours, between heights `bottom` and `top` of its parent
// (0..1) and centred across it. Its width is fixed for each window shape, so the figure keeps
// its build whatever the card's width: landscape screens are always 720 units high, portrait
// ones about 720 wide.
GameObject& portrait(GameObject& parent, std::string name, int hero, float bottom, float top, float landscapeWidth,
                     float portraitWidth) {
  GameObject& box = UiBuilder::group(parent, std::move(name),
                                     {{0.5f, bottom}, {0.5f, top}, {0.5f, 0.5f}, {0.0f, 0.0f}, {landscapeWidth, 0.0f}});
  UiBuilder::portrait(box, {{0.5f, bottom}, {0.5f, top}, {0.5f, 0.5f}, {0.0f, 0.0f}, {portraitWidth, 0.0f}});
  const HeroColours& c = kHeroColours[static_cast<std::size_t>(hero)];
  auto part = [&](const char* n, Vec2 min, Vec2 max, Vec4 colour) {
    decoration(box, n, Placement::stretch(min, max), colour);
  };
  part("LegLeft", {0.36f, 0.04f}, {0.48f, 0.42f}, c.trousers);
  part("LegRight", {0.52f, 0.04f}, {0.64f, 0.42f}, c.trousers);
  part("Body", {0.32f, 0.40f}, {0.68f, 0.72f}, c.shirt);
  part("ArmLeft", {0.22f, 0.44f}, {0.31f, 0.71f}, c.shirt);
  part("ArmRight", {0.69f, 0.44f}, {0.78f, 0.71f}, c.shirt);
  part("Head", {0.40f, 0.73f}, {0.60f, 0.92f}, c.skin);
  part("Hair", {0.39f, 0.89f}, {0.61f, 0.96f}, c.hair);
  return box;
}

// The badge at the right end of a hats or glasses button that says it is the one worn.
ObjectRef wornMark(GameObject& button) {
  Image& badge = decoration(button, "Worn", {{1.0f, 0.5f}, {1.0f, 0.5f}, {1.0f, 0.5f}, {-8.0f, 0.0f}, {92.0f, 44.0f}}, kGold);
  label(badge.gameObject(), "Text", "Worn", Placement::stretch(), 24.0f, Vec4(0.0f, 0.0f, 0.0f, 1.0f));
  badge.gameObject().setActive(false);
  return badge.object();
}

// The four hats and four glasses drawn on a hero picture, switched by its preview
// controllers; it starts in the look the saves say is worn.
void dressPortrait(GameObject& box) {
  struct Part {
    Vec2 min, max;
  };
  auto item = [&](const std::string& name, std::initializer_list<Part> parts, Vec4 colour) {
    GameObject& g = UiBuilder::group(box, name, Placement::stretch());
    int n = 0;
    for (const Part& p : parts) decoration(g, "Part" + std::to_string(++n), Placement::stretch(p.min, p.max), colour);
    g.setActive(false);
    return g.ref();
  };
  auto& hats = box.addComponent<HatsController>();
  hats.Hat1 = item("Hat1", {{{0.39f, 0.90f}, {0.61f, 0.99f}}, {{0.55f, 0.89f}, {0.72f, 0.92f}}}, {0.85f, 0.15f, 0.15f, 1});
  hats.Hat2 = item("Hat2", {{{0.43f, 0.92f}, {0.57f, 1.0f}}, {{0.36f, 0.89f}, {0.64f, 0.92f}}}, {0.08f, 0.08f, 0.10f, 1});
  hats.Hat3 = item("Hat3", {{{0.42f, 0.92f}, {0.58f, 0.98f}}, {{0.28f, 0.89f}, {0.72f, 0.92f}}}, {0.80f, 0.64f, 0.38f, 1});
  hats.Hat4 = item("Hat4", {{{0.39f, 0.88f}, {0.61f, 0.97f}}}, {0.20f, 0.60f, 0.30f, 1});
  auto& shades = box.addComponent<ShadesController>();
  shades.Shades1 = item("Shades1", {{{0.41f, 0.82f}, {0.59f, 0.86f}}}, {0.05f, 0.05f, 0.06f, 1});
  shades.Shades2 = item("Shades2", {{{0.39f, 0.82f}, {0.61f, 0.85f}}}, {0.20f, 0.80f, 0.95f, 1});
  shades.Shades3 = item("Shades3", {{{0.42f, 0.82f}, {0.48f, 0.86f}}, {{0.52f, 0.82f}, {0.58f, 0.86f}}}, {0.45f, 0.28f, 0.12f, 1});
  shades.Shades4 = item("Shades4", {{{0.40f, 0.81f}, {0.60f, 0.87f}}}, {0.98f, 0.55f, 0.10f, 1});
  using HatOp = void (HatsController::*)();
  using ShadesOp = void (ShadesController::*)();
  static constexpr std::array<HatOp, 5> kHatOps{&HatsController::None, &HatsController::OnClickOne,
                                                &HatsController::OnClickTwo, &HatsController::OnClickThree,
                                                &HatsController::OnClickFour};
  static constexpr std::array<ShadesOp, 5> kShadesOps{&ShadesController::None, &ShadesController::OnClickOne,
                                                      &ShadesController::OnClickTwo, &ShadesController::OnClickThree,
                                                      &ShadesController::OnClickFour};
  (hats.*kHatOps[static_cast<std::size_t>(wornItem(box.world().engine().prefs(), false))])();
  (shades.*kShadesOps[static_cast<std::size_t>(wornItem(box.world().engine().prefs(), true))])();
}

// A header row: a back button at the left and (if asked) a coin balance text.
struct Header {
  Button* back = nullptr;
  Text* coins = nullptr;
};
// The row stays clear of the advert banner over the menu: on a wide screen the back button
// and the coins sit either side of it, on a tall one the row comes under it. The screen's
// name is on its tab.
Header header(GameObject& parent, bool withCoins) {
  GameObject& bar = UiBuilder::panel(parent, "Header", fromTop(0.0f, 1.0f, 0.0f, 76.0f), kBar);
  UiBuilder::portrait(bar, fromTop(0.0f, 1.0f, kPortraitBannerStrip, 76.0f));
  Header h;
  h.back = &button(bar, "BackButton", "Back", fromTop(0.0f, 0.2f, 10.0f, 56.0f), kNeutral, 26.0f);
  if (withCoins) {
    // Named as the menu names it, so it is never taken for the rewards balance.
    label(bar, "CoinsLabel", "COINS", {{0.8f, 1.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, -4.0f}, {-6.0f, 24.0f}}, 20.0f,
          kDim, TextAlign::Left);
    decoration(bar, "CoinIcon", {{0.8f, 1.0f}, {0.8f, 1.0f}, {0.0f, 1.0f}, {0.0f, -36.0f}, {28.0f, 28.0f}}, kGold);
    h.coins = &label(bar, "Coins", "0", {{0.8f, 1.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}, {36.0f, -28.0f}, {-42.0f, 44.0f}},
                     30.0f, kGold, TextAlign::Left);
  }
  return h;
}

// A box placed from the top on a wide screen, and as far again below the banner on a tall one.
GameObject& belowBanner(GameObject& o, const Placement& wide) {
  Placement tall = wide;
  tall.position.y -= kPortraitBannerStrip;
  UiBuilder::portrait(o, tall);
  return o;
}
template <typename Widget>
Widget& belowBanner(Widget& widget, const Placement& wide) {
  belowBanner(widget.gameObject(), wide);
  return widget;
}

// ---- hero carousel -------------------------------------------------------------------

ObjectRef buildCarousel(GameObject& canvas) {
  GameObject& screen = hiddenPanel(canvas, "PlayerSelection", Placement::stretch(), kBackdrop);
  // The top corners stay free for the menu's coin and wallet displays, which show with it,
  // and the middle of the top for the advert banner: the title comes under it.
  Text& title = label(screen, "Title", "Heroes", fromTop(0.3f, 0.7f, 94.0f, 52.0f), 36.0f, kGold);
  UiBuilder::portrait(title.gameObject(), fromTop(0.3f, 0.7f, 204.0f, 52.0f));
  // Wired with the menu's links.
  button(screen, "BackButton", "Back", fromBottom(0.02f, 0.3f, 16.0f, 70.0f), kNeutral, 28.0f);

  auto& carousel = screen.addComponent<PlayerSelection>();
  GameObject& stage = UiBuilder::group(screen, "Cards", Placement::stretch({0.16f, 0.0f}, {0.84f, 1.0f}));
  for (int i = 0; i < kHeroes; ++i) {
    // Entries are named 1..6: their ownership keys are "P1".."P6", and "P1" is always owned.
    GameObject& card = UiBuilder::panel(stage, std::to_string(i + 1),
                                        {{0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.0f}, {0.0f, 100.0f}, {0.0f, -250.0f}}, kCard);
    UiBuilder::portrait(card, {{0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.0f}, {0.0f, 100.0f}, {0.0f, -362.0f}});
    card.setActive(i == 0);
    portrait(card, "Portrait", i, 0.34f, 0.86f, 190.0f, 380.0f);
    label(card, "Name", heroName(i), fromTop(0.0f, 1.0f, 8.0f, 48.0f), 36.0f);
    GameObject& lock = hiddenPanel(card, "Locked", Placement::stretch({0.1f, 0.34f}, {0.9f, 0.86f}), kLock);
    lock.getComponent<Image>()->raycastTarget = false;
    label(lock, "LockText", "Locked", Placement::stretch(), 34.0f, kWarn);
    Text& price = label(card, "PriceText", "$ " + std::to_string(kCardPrices[static_cast<std::size_t>(i)]),
                        fromBottom(0.0f, 1.0f, 92.0f, 44.0f), 30.0f, kGold);
    Button& buy = button(card, "BuyBtn", "Buy", fromBottom(0.1f, 0.9f, 16.0f, 70.0f), kBuy, 32.0f);
    Button& select = button(card, "Select", "Select", fromBottom(0.1f, 0.9f, 16.0f, 70.0f), kGo, 32.0f);
    auto& entry = card.addComponent<CharacterSelection>();
    entry.BuyBtn = buy.object();
    entry.PriceText = price.object();
    entry.Locked = lock.ref();
    entry.Select = select.object();
    entry.PlayerSelectionScreen = screen.ref();
    entry.PlayerIndex = i;
    entry.price = kCardPrices[static_cast<std::size_t>(i)];
    buy.bind(card.ref(), CharacterSelection::kTypeName, "BuyBtnPressed");
    select.bind(card.ref(), CharacterSelection::kTypeName, "SelectPressed");
    // Until the entry's own step decides, an unowned entry offers its buy button.
    select.gameObject().setActive(i == 0);
    buy.gameObject().setActive(i != 0);
    carousel.Characters.push_back(card.ref());
  }
  // The arrows fill the margins beside the cards.
  const Placement leftArrow{{0.0f, 0.5f}, {0.16f, 0.5f}, {0.0f, 0.5f}, {kGap, -20.0f}, {-2.0f * kGap, 120.0f}};
  const Placement rightArrow{{0.84f, 0.5f}, {1.0f, 0.5f}, {1.0f, 0.5f}, {-kGap, -20.0f}, {-2.0f * kGap, 120.0f}};
  Button& l = button(screen, "LeftArrow", "<", leftArrow, kNeutral, 44.0f);
  Button& r = button(screen, "RightArrow", ">", rightArrow, kNeutral, 44.0f);
  l.bind(screen.ref(), PlayerSelection::kTypeName, "leftBtnPressed");
  r.bind(screen.ref(), PlayerSelection::kTypeName, "rightBtnPressed");
  l.gameObject().setActive(false);
  carousel.leftBtn = l.object();
  carousel.rightBtn = r.object();
  return screen.ref();
}

// ---- store scenery: the stand, its six models and the camera before it ----------------

struct Scenery {
  ObjectRef root;
  std::array<ObjectRef, kHeroes> models;
  std::array<HeroOutfit, kHeroes> outfits;
};

Scenery buildScenery(World& world) {
  Scenery s;
  GameObject& root = world.createObject("StoreElements");
  root.setActive(false);
  s.root = root.ref();
  // On the street where the first level starts, which is open ground in every layout.
  Vec3 spot(0.0f);
  const auto records = loadLevelRecords();
  if (!records.empty() && records.front().valid) spot = records.front().playerPos.position;
  const Vec3 feet = spot + Vec3(0.0f, 0.3f, 0.0f);  // on top of the pedestal
  for (int i = 0; i < kHeroes; ++i) {
    GameObject& model = world.createObject(heroName(i), root.ref());
    model.setTag("Player");  // drawn, and dressed, as the hero it is
    model.transform().setPosition(feet);
    model.addComponent<Turntable>();
    // Dressed from the saves like a hero in a level, so the stand shows what is worn.
    s.outfits[static_cast<std::size_t>(i)] = dressFromSaves(model);
    model.setActive(i == 0);
    s.models[static_cast<std::size_t>(i)] = model.ref();
  }
  GameObject& camera = world.createObject("StoreCamera", root.ref());
  camera.addComponent<Camera>().fieldOfView = 40.0f;
  // Far enough in front for the model to stand clear between the panel's upper and lower
  // rows, a little above its waist, looking slightly down.
  camera.transform().setPosition(feet + Vec3(0.0f, 1.21f, 13.2f));
  camera.transform().setRotation(quatFromEulerDegrees({0.0f, 180.0f, 0.0f}) * quatFromEulerDegrees({3.0f, 0.0f, 0.0f}));
  return s;
}

// ---- showroom ------------------------------------------------------------------------

struct HeroStore {
  ObjectRef panel;
  ObjectRef dialogue;
  std::vector<ObjectRef> pictures;  // the heroes' pictures, dressed by the hats and glasses panels
};


struct Showroom {
  ObjectRef panel;
  ObjectRef hats;
  ObjectRef glasses;
};

Showroom buildShowroom(GameObject& store, const Scenery& scenery, const HeroStore& heroStore) {
  Showroom out;
  GameObject& room = UiBuilder::group(store, "Showroom", Placement::stretch());
  out.panel = room.ref();
  auto& showroom = room.addComponent<StoreSystem>();
  Header h = header(room, true);
  h.back->bind(room.ref(), StoreSystem::kTypeName, "OnClickBack");
  showroom.TotalCash = h.coins;

  belowBanner(button(room, "ShowroomTab", "Showroom", fromTop(0.0f, 0.5f, 94.0f, 52.0f), kGold, 26.0f),
              fromTop(0.0f, 0.5f, 94.0f, 52.0f));
  Button& tabStore = belowBanner(button(room, "HeroStoreTab", "Hero Store", fromTop(0.5f, 1.0f, 94.0f, 52.0f), kTab, 26.0f),
                                 fromTop(0.5f, 1.0f, 94.0f, 52.0f));
  switchTo(tabStore, heroStore.panel, room.ref());

  // Each hero's information under the tabs, and its lock mark.
  for (int i = 0; i < kHeroes; ++i) {
    Cars car;
    car.CarName = heroName(i);
    car.Car = scenery.models[static_cast<std::size_t>(i)];
    car.carPrice = kShowroomPrices[static_cast<std::size_t>(i)];
    GameObject& info = UiBuilder::panel(room, "Info" + std::to_string(i + 1), fromTop(0.1f, 0.9f, 152.0f, 74.0f), kBar);
    belowBanner(info, fromTop(0.1f, 0.9f, 152.0f, 74.0f));
    info.setActive(i == 0);
    label(info, "Name", heroName(i), fromTop(0.0f, 1.0f, 2.0f, 38.0f), 32.0f);
    label(info, "About", kHeroLines[static_cast<std::size_t>(i)], fromTop(0.0f, 1.0f, 40.0f, 30.0f), 22.0f, kDim);
    car.CarProperties = info.ref();
    // Under the information on a tall screen; on a wide one the hero's head stands there,
    // so the lock goes to the left of the stand.
    GameObject& lock = hiddenPanel(room, "Lock" + std::to_string(i + 1), fromTop(0.08f, 0.36f, 258.0f, 46.0f), kLock);
    UiBuilder::portrait(lock, fromTop(0.3f, 0.7f, 234.0f + kPortraitBannerStrip, 46.0f));
    label(lock, "LockText", "Locked", Placement::stretch(), 30.0f, kWarn);
    const HeroOutfit& outfit = scenery.outfits[static_cast<std::size_t>(i)];
    car.OriginalHat = outfit.realHat;
    car.Hat1 = outfit.hats[0];
    car.Hat2 = outfit.hats[1];
    car.Hat3 = outfit.hats[2];
    car.Hat4 = outfit.hats[3];
    car.Shades1 = outfit.glasses[0];
    car.Shades2 = outfit.glasses[1];
    car.Shades3 = outfit.glasses[2];
    car.Shades4 = outfit.glasses[3];
    car.Lock = lock.ref();
    showroom.myCars.push_back(car);
  }

  // Arrows beside the stand.
  const Placement prev{{0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, 0.5f}, {kGap, 60.0f}, {72.0f, 110.0f}};
  const Placement next{{1.0f, 0.5f}, {1.0f, 0.5f}, {1.0f, 0.5f}, {-kGap, 60.0f}, {72.0f, 110.0f}};
  Button& prevCar = button(room, "PrevCar", "<", prev, kNeutral, 44.0f);
  Button& nextCar = button(room, "NextCar", ">", next, kNeutral, 44.0f);
  prevCar.bind(room.ref(), StoreSystem::kTypeName, "PrevCar");
  nextCar.bind(room.ref(), StoreSystem::kTypeName, "NextCar");
  // A tall screen's top rows come lower, under the banner: the arrows keep to the middle.
  UiBuilder::portrait(prevCar.gameObject(), {prev.anchorMin, prev.anchorMax, prev.pivot, {kGap, 0.0f}, prev.size});
  UiBuilder::portrait(nextCar.gameObject(), {next.anchorMin, next.anchorMax, next.pivot, {-kGap, 0.0f}, next.size});

  // From the bottom: buy and select; hats, glasses and reset; the six heroes; price and video.
  Button& buy = button(room, "Buy", "Buy", fromBottom(0.02f, 0.5f, 14.0f, 78.0f), kBuy, 32.0f);
  Button& select = button(room, "Select", "Select", fromBottom(0.5f, 0.98f, 14.0f, 78.0f), kGo, 32.0f);
  buy.bind(room.ref(), StoreSystem::kTypeName, "PurchaseCar");
  select.bind(room.ref(), StoreSystem::kTypeName, "SelectedCar");
  buy.interactable = false;  // the first hero, on show at the start, is owned
  showroom.buy = &buy;
  showroom.select = &select;

  Button& hatsButton = button(room, "HatsButton", "Hats", fromBottom(cellStart(0, 3), cellEnd(0, 3), 100.0f, 60.0f), kTab, 26.0f);
  Button& glassesButton =
      button(room, "GlassesButton", "Glasses", fromBottom(cellStart(1, 3), cellEnd(1, 3), 100.0f, 60.0f), kTab, 26.0f);
  Button& reset = button(room, "ResetLook", "Reset", fromBottom(cellStart(2, 3), cellEnd(2, 3), 100.0f, 60.0f), kTab, 26.0f);
  reset.bind(room.ref(), StoreSystem::kTypeName, "OnReset");

  auto& shownMarks = room.addComponent<ShownHeroMarks>();
  shownMarks.showroom = &showroom;
  for (int i = 0; i < kHeroes; ++i) {
    Button& b = button(room, "Hero" + std::to_string(i + 1), std::to_string(i + 1),
                       fromBottom(cellStart(i, kHeroes), cellEnd(i, kHeroes), 168.0f, 56.0f), kNeutral, 28.0f);
    b.bind(room.ref(), StoreSystem::kTypeName, "Bike" + std::to_string(i + 1));
    // A gold bar along the button's foot.
    Image& mark = decoration(b.gameObject(), "Shown", {{0.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, 0.0f}, {0.0f, 0.0f}, {0.0f, 8.0f}}, kGold);
    mark.gameObject().setActive(i == 0);
    shownMarks.marks.push_back(mark.object());
  }

  decoration(room, "PriceBack", fromBottom(0.02f, 0.5f, 232.0f, 54.0f), kBar);
  showroom.CarPrice = &label(room, "CarPrice", "Ready", fromBottom(0.02f, 0.5f, 232.0f, 54.0f), 32.0f, kGold);
  button(room, "WatchVideo", "Free 500", fromBottom(0.5f, 0.98f, 232.0f, 54.0f), kGo, 26.0f)
      .bind(room.ref(), StoreSystem::kTypeName, "WatchVideo");

  GameObject& notice = hiddenPanel(room, "NotEnoughCash", Placement::at({0.5f, 0.5f}, {0.0f, 40.0f}, {340.0f, 90.0f}), kWarn);
  label(notice, "Text", "Not enough coins", Placement::stretch(), 30.0f);
  showroom.notEnoughCash = notice.ref();

  // The hats and glasses panels open over the lower rows and keep the stand in view.
  auto overlay = [&](const char* name, const char* title, const std::array<const char*, 4>& names,
                     const char* noneOp, const char* noneLabel, bool glassesPanel) {
    GameObject& panel = hiddenPanel(room, name, fromBottom(0.0f, 1.0f, 0.0f, 300.0f), kBackdrop);
    label(panel, "Title", title, fromTop(0.0f, 0.7f, 12.0f, 48.0f), 32.0f);
    Button& close = button(panel, "Close", "Close", fromTop(0.7f, 1.0f, 10.0f, 56.0f), kNeutral, 26.0f);
    close.bind(panel.ref(), "GameObject", "SetActive", {Value(false)});
    auto& worn = panel.addComponent<WornMarks>();
    worn.glasses = glassesPanel;
    for (int k = 0; k < 4; ++k) {
      Button& item = button(panel, std::string("Item") + std::to_string(k + 1), names[static_cast<std::size_t>(k)],
                            fromBottom(cellStart(k % 2, 2), cellEnd(k % 2, 2), k < 2 ? 160.0f : 88.0f, 64.0f),
                            kTab, 26.0f);
      worn.marks[static_cast<std::size_t>(k)] = wornMark(item.gameObject());
    }
    Button& none = button(panel, "None", noneLabel, fromBottom(0.02f, 0.98f, 16.0f, 64.0f), kWarn, 26.0f);
    none.bind(room.ref(), StoreSystem::kTypeName, noneOp);
    worn.noneMark = wornMark(none.gameObject());
    return &panel;
  };
  GameObject* hats = overlay("HatsPanel", "Hats", kHatNames, "NoneHat", "No Hat", false);
  GameObject* glasses = overlay("ShadesPanel", "Glasses", kGlassNames, "NoneGlass", "No Glasses", true);
  static constexpr std::array<const char*, 4> kGlassOps{"OnClickOne", "OnClickTwo", "OnClickThree", "OnClickFour"};
  // The hero store's pictures try the same look on, without storing it again.
  auto preview = [&](Button& b, const char* type, const char* op) {
    for (const ObjectRef& picture : heroStore.pictures) b.bind(picture, type, op);
  };
  for (int k = 0; k < 4; ++k) {
    const std::string item = "Item" + std::to_string(k + 1);
    const char* previewOp = kGlassOps[static_cast<std::size_t>(k)];
    if (GameObject* o = hats->transform().find(item).get()) {
      Button& b = *o->getComponent<Button>();
      b.bind(room.ref(), StoreSystem::kTypeName, "OnClickHat" + std::to_string(k + 1));
      preview(b, HatsController::kTypeName, previewOp);
    }
    if (GameObject* o = glasses->transform().find(item).get()) {
      Button& b = *o->getComponent<Button>();
      b.bind(room.ref(), StoreSystem::kTypeName, kGlassOps[static_cast<std::size_t>(k)]);
      preview(b, ShadesController::kTypeName, previewOp);
    }
  }
  for (auto [panel, type] : {std::pair{hats, HatsController::kTypeName}, std::pair{glasses, ShadesController::kTypeName}}) {
    if (GameObject* o = panel->transform().find("None").get()) preview(*o->getComponent<Button>(), type, "None");
  }
  preview(reset, HatsController::kTypeName, "None");
  preview(reset, ShadesController::kTypeName, "None");
  switchTo(hatsButton, hats->ref(), glasses->ref());
  switchTo(glassesButton, glasses->ref(), hats->ref());
  out.hats = hats->ref();
  out.glasses = glasses->ref();
  return out;
}

// ---- hero store ----------------------------------------------------------------------

HeroStore buildHeroStore(GameObject& store, GameObject& menuSystemObject) {
  HeroStore out;
  GameObject& panel = hiddenPanel(store, "HeroStore", Placement::stretch(), kBackdrop);
  out.panel = panel.ref();
  auto& manager = menuSystemObject.addComponent<StoreManager>();
  Header h = header(panel, true);
  h.back->bind(menuSystemObject.ref(), StoreManager::kTypeName, "BackToMenu");
  manager.TotalCash = h.coins;

  // Its showroom tab is wired by the caller, which knows the showroom.
  belowBanner(button(panel, "ShowroomTab", "Showroom", fromTop(0.0f, 0.5f, 94.0f, 52.0f), kTab, 26.0f),
              fromTop(0.0f, 0.5f, 94.0f, 52.0f));
  belowBanner(button(panel, "HeroStoreTab", "Hero Store", fromTop(0.5f, 1.0f, 94.0f, 52.0f), kGold, 26.0f),
              fromTop(0.5f, 1.0f, 94.0f, 52.0f));

  manager.NameText_ = &belowBanner(label(panel, "Name", "", fromTop(0.1f, 0.9f, 150.0f, 46.0f), 38.0f),
                                   fromTop(0.1f, 0.9f, 150.0f, 46.0f));
  Image& attributes = belowBanner(UiBuilder::fillImage(panel, "Attributes", fromTop(0.2f, 0.8f, 202.0f, 16.0f), kNeutral),
                                  fromTop(0.2f, 0.8f, 202.0f, 16.0f));
  manager.Attributes_ = &attributes;
  GameObject& stage = UiBuilder::panel(panel, "Stage", Placement::stretch({0.18f, 0.0f}, {0.82f, 1.0f}), kCard);
  // Between the attributes and the price row.
  if (auto* rt = stage.getComponent<RectTransform>()) {
    rt->anchorMin = {0.18f, 0.0f};
    rt->anchorMax = {0.82f, 1.0f};
    rt->pivot = {0.5f, 0.0f};
    rt->anchoredPosition = {0.0f, 236.0f};
    rt->sizeDelta = {0.0f, -236.0f - 226.0f};
    rt->hasPortrait = true;
    rt->portraitAnchorMin = rt->anchorMin;
    rt->portraitAnchorMax = rt->anchorMax;
    rt->portraitPivot = rt->pivot;
    rt->portraitPosition = rt->anchoredPosition;
    rt->portraitSizeDelta = {0.0f, -236.0f - 226.0f - kPortraitBannerStrip};
  }
  stage.getComponent<Image>()->raycastTarget = false;
  for (int i = 0; i < kHeroes; ++i) {
    StoreElementProperties_ hero;
    hero.Name_ = heroName(i);
    hero.Price_ = kStorePrices[static_cast<std::size_t>(i)];
    GameObject& picture = portrait(stage, "Model" + std::to_string(i + 1), i, 0.04f, 0.96f, 200.0f, 420.0f);
    dressPortrait(picture);
    picture.setActive(false);
    hero.Element_ = picture.ref();
    out.pictures.push_back(picture.ref());
    // The attribute bar takes the hero's colour.
    GameObject& props = panel.world().createObject("Props" + std::to_string(i + 1), panel.ref());
    props.setActive(false);
    Image& look = props.addComponent<Image>();
    look.color = kHeroColours[static_cast<std::size_t>(i)].shirt;
    hero.Props = &look;
    manager.StoreElements.push_back(hero);
  }
  Image& lock = UiBuilder::fillImage(stage, "LockImage", Placement::stretch(), kLock);
  label(lock.gameObject(), "LockText", "Locked", Placement::stretch(), 36.0f, kWarn);
  lock.gameObject().setActive(false);
  manager.LockImage = &lock;

  manager.PriceText_ = &label(panel, "Price", "", fromBottom(0.1f, 0.9f, 176.0f, 46.0f), 34.0f, kGold);
  button(panel, "FreeCoins", "Free Coins", fromBottom(0.02f, 0.5f, 104.0f, 60.0f), kGo, 26.0f)
      .bind(menuSystemObject.ref(), StoreManager::kTypeName, "WatchVideoForCash");
  Button& daily = button(panel, "DailyReward", "Daily +200", fromBottom(0.5f, 0.98f, 104.0f, 60.0f), kGold, 26.0f);
  auto& offer = panel.addComponent<DailyRewardOffer>();
  offer.store = &manager;
  offer.offer = daily.object();
  daily.bind(panel.ref(), DailyRewardOffer::kTypeName, "Claim");
  button(panel, "Previous", "<", fromBottom(0.02f, 0.26f, 16.0f, 78.0f), kNeutral, 40.0f)
      .bind(menuSystemObject.ref(), StoreManager::kTypeName, "Previous");
  Button& buy = button(panel, "BuyButton", "", fromBottom(0.26f, 0.74f, 16.0f, 78.0f), kGo, 32.0f);
  buy.bind(menuSystemObject.ref(), StoreManager::kTypeName, "Buy");
  label(buy.gameObject(), "Label", "Select", Placement::stretch(), 30.0f, Vec4(0.0f, 0.0f, 0.0f, 1.0f));
  manager.btnBuy = &buy;
  button(panel, "Next", ">", fromBottom(0.74f, 0.98f, 16.0f, 78.0f), kNeutral, 40.0f)
      .bind(menuSystemObject.ref(), StoreManager::kTypeName, "Next");
  // The button's two faces.
  GameObject& faces = panel.world().createObject("ButtonFaces", panel.ref());
  faces.setActive(false);
  GameObject& buyFace = panel.world().createObject("BuyImage", faces.ref());
  buyFace.addComponent<Image>().color = kBuy;
  buyFace.addComponent<Text>().text = "Buy";
  GameObject& nextFace = panel.world().createObject("NextImage", faces.ref());
  nextFace.addComponent<Image>().color = kGo;
  nextFace.addComponent<Text>().text = "Select";
  manager.BuyImage = buyFace.getComponent<Image>();
  manager.NextImage = nextFace.getComponent<Image>();

  GameObject& dialogue = hiddenPanel(panel, "DialoguePanel", Placement::at({0.5f, 0.5f}, {0.0f, 0.0f}, {360.0f, 120.0f}), kBar);
  label(dialogue, "Message", "", Placement::stretch(Vec2(0.0f), Vec2(1.0f), 10.0f), 34.0f, kGold);
  manager.DialoguePanel_ = dialogue.ref();
  out.dialogue = dialogue.ref();
  return out;
}

}  // namespace

void linkCarousel(GameObject& playerSelectionScreen, const StorePanelLinks& links) {
  if (auto* carousel = playerSelectionScreen.getComponent<PlayerSelection>()) carousel->MenuWallet = links.menuWallet;
  if (GameObject* cards = playerSelectionScreen.transform().find("Cards").get()) {
    for (ObjectId id : cards->transform().children()) {
      GameObject* card = playerSelectionScreen.world().object(id);
      if (auto* entry = card ? card->getComponent<CharacterSelection>() : nullptr) {
        entry->MissionSelectionScreen = links.missionSelectionScreen;
      }
    }
  }
  if (GameObject* back = playerSelectionScreen.transform().find("BackButton").get()) {
    if (auto* b = back->getComponent<Button>()) {
      b->onClick.clear();
      if (links.menu) b->bind(links.menu, "Menu", "OnBackBtnPressed", {Value(std::string("PlayerSelection"))});
    }
  }
}

MenuStoreParts buildStorePanels(World& world, GameObject& canvas, MenuSystem& menuSystem,
                                const StorePanelLinks& links) {
  GameObject& menuSystemObject = menuSystem.gameObject();
  MenuStoreParts out;
  const ObjectRef carousel = buildCarousel(canvas);
  if (GameObject* screen = carousel.get()) linkCarousel(*screen, links);

  const Scenery scenery = buildScenery(world);
  // The store panel itself is clear: the stand shows through between its rows.
  GameObject& store = UiBuilder::group(canvas, "StorePanel", Placement::stretch());
  store.setActive(false);
  const HeroStore heroStore = buildHeroStore(store, menuSystemObject);
  const Showroom showroom = buildShowroom(store, scenery, heroStore);
  if (GameObject* panel = heroStore.panel.get()) {
    if (GameObject* tab = panel->transform().find("ShowroomTab").get()) {
      if (auto* b = tab->getComponent<Button>()) switchTo(*b, showroom.panel, heroStore.panel);
    }
  }
  out.playerSelectionScreen = carousel.get();
  out.storePanel = &store;
  out.storeElements = scenery.root.get();
  out.hatsPanel = showroom.hats.get();
  out.shadesPanel = showroom.glasses.get();
  out.storeMessage = heroStore.dialogue.get();

  menuSystem.StorePanel = store.ref();
  menuSystem.StoreElements = scenery.root;
  menuSystem.HatsPanel = showroom.hats;
  menuSystem.Shadespanel = showroom.glasses;
  menuSystem.StoreMessage = heroStore.dialogue;
  return out;
}

MenuStoreParts buildStorePanels(World& world, GameObject& canvas, MenuSystem& menuSystem, Menu& menu) {
  StorePanelLinks links;
  links.missionSelectionScreen = menu.MissionSelectionScreen;
  if (Text* wallet = menu.Wallet.get()) links.menuWallet = wallet->object();
  links.menu = menu.object();
  return buildStorePanels(world, canvas, menuSystem, links);
}

}  // namespace cb
