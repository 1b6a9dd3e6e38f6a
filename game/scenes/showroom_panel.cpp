/*
 * Lays out the showroom and feeds its controller, StoreSystem, one record per hero holding the
 * model, price, information panel, lock and outfit pieces. Buttons reach the controller by method
 * name through the room object, so those names must match what StoreSystem answers to. Hero index
 * i ties together the prices, lines, models, outfits, records and marks, so their orders must
 * agree. The hats and glasses panels are built at the end, from buttons made here, and returned
 * beside the room.
 */
#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/front_end/shown_hero_marks.h"
#include "game/front_end/store_system.h"
#include "game/scenes/gameplay_scene.h"
#include "game/scenes/store_panel_builders.h"

namespace cb::store_panels {
namespace {

// In coins.
constexpr std::array<int, kHeroes> kShowroomPrices{0, 1500, 3000, 4500, 6000, 8000};
// Entry i describes the same hero as price i and heroName(i), so reordering one means reordering
// the others.
constexpr std::array<const char*, kHeroes> kHeroLines{
    "Street brawler, steady fists", "Quick feet, fast combos",   "Heavy hitter, slow to fall",
    "Tricky kicks, light frame",    "Hot temper, big swings",    "Silent striker, hard to read"};

}  // namespace

Showroom buildShowroom(GameObject& store, const Scenery& scenery, const HeroStore& heroStore) {
  Showroom out;
  GameObject& room = UiBuilder::group(store, "Showroom", Placement::stretch());
  out.panel = room.ref();
  auto& showroom = room.addComponent<StoreSystem>();
  Header h = header(room, true);
  h.back->bind(room.ref(), StoreSystem::kTypeName, "OnClickBack");
  // The controller gets the header's coin display, so the balance it shows is the one at the top
  // of this room.
  showroom.TotalCash = h.coins;

  // This is one half of the tab pair: it leads from the showroom to the hero store. The way back
  // is wired by the caller, after this function returns the room.
  switchTo(*storeTabs(room, true).heroStore, heroStore.panel, room.ref());

  // Each hero's information under the tabs, and its lock mark.
  for (int i = 0; i < kHeroes; ++i) {
    Cars car;
    car.CarName = heroName(i);
    car.Car = scenery.models[static_cast<std::size_t>(i)];
    // For example, the first hero costs 0 and the sixth 8000.
    car.carPrice = kShowroomPrices[static_cast<std::size_t>(i)];
    GameObject& info = UiBuilder::panel(room, "Info" + std::to_string(i + 1), fromTop(0.1f, 0.9f, 152.0f, 74.0f), kBar);
    belowBanner(info, fromTop(0.1f, 0.9f, 152.0f, 74.0f));
    // The first hero's panel starts shown, in step with the first gold mark and the disabled buy
    // button further down. Starting on another hero means changing all three.
    info.setActive(i == 0);
    label(info, "Name", heroName(i), fromTop(0.0f, 1.0f, 2.0f, 38.0f), 32.0f);
    label(info, "About", kHeroLines[static_cast<std::size_t>(i)], fromTop(0.0f, 1.0f, 40.0f, 30.0f), 22.0f, kDim);
    car.CarProperties = info.ref();
    // Under the information on a tall screen; on a wide one the hero's head stands there,
    // so the lock goes to the left of the stand.
    GameObject& lock = hiddenPanel(room, "Lock" + std::to_string(i + 1), fromTop(0.08f, 0.36f, 258.0f, 46.0f), kLock);
    UiBuilder::portrait(lock, fromTop(0.3f, 0.7f, 234.0f + kPortraitBannerStrip, 46.0f));
    label(lock, "LockText", "Locked", Placement::stretch(), 30.0f, kWarn);
    // The original hat and the four hats and four glasses are copied slot by slot from the
    // scenery's outfit, so the stand's pieces and the record name the same objects.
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
    // The record is added once it is filled in, as a copy: a field set on it after this line would
    // not reach the controller. Adding in loop order makes the list index equal the hero index.
    showroom.myCars.push_back(car);
  }

  // Arrows beside the stand.
  const Placement prev{{0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, 0.5f}, {kGap, 60.0f}, {72.0f, 110.0f}};
  // The mirror image of the left arrow: anchor and pivot sit on the right edge, so the gap is
  // negative to push the button inwards.
  const Placement next{{1.0f, 0.5f}, {1.0f, 0.5f}, {1.0f, 0.5f}, {-kGap, 60.0f}, {72.0f, 110.0f}};
  Button& prevCar = button(room, "PrevCar", "<", prev, kNeutral, 44.0f);
  Button& nextCar = button(room, "NextCar", ">", next, kNeutral, 44.0f);
  prevCar.bind(room.ref(), StoreSystem::kTypeName, "PrevCar");
  nextCar.bind(room.ref(), StoreSystem::kTypeName, "NextCar");
  // A tall screen's top rows come lower, under the banner: the arrows keep to the middle.
  UiBuilder::portrait(prevCar.gameObject(), {prev.anchorMin, prev.anchorMax, prev.pivot, {kGap, 0.0f}, prev.size});
  // Anchors, pivot and size are kept from the wide layout; the vertical offset alone changes, from
  // 60 to 0, which puts the arrows at mid-height.
  UiBuilder::portrait(nextCar.gameObject(), {next.anchorMin, next.anchorMax, next.pivot, {-kGap, 0.0f}, next.size});

  // From the bottom: buy and select; hats, glasses and reset; the six heroes; price and video.
  Button& buy = button(room, "Buy", "Buy", fromBottom(0.02f, 0.5f, 14.0f, 78.0f), kBuy, 32.0f);
  Button& select = button(room, "Select", "Select", fromBottom(0.5f, 0.98f, 14.0f, 78.0f), kGo, 32.0f);
  buy.bind(room.ref(), StoreSystem::kTypeName, "PurchaseCar");
  select.bind(room.ref(), StoreSystem::kTypeName, "SelectedCar");
  buy.interactable = false;  // the first hero, on show at the start, is owned
  showroom.buy = &buy;
  showroom.select = &select;

  // These three share one row, each taking one of three cells. Hats and glasses get no handler
  // here; buildLookPanels receives them below, along with reset.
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
    // The handler's name is put together from the index, running from "Bike1" for i = 0 up to
    // "Bike6" for i = 5. A seventh hero would need a matching handler in StoreSystem.
    b.bind(room.ref(), StoreSystem::kTypeName, "Bike" + std::to_string(i + 1));
    // A gold bar along the button's foot.
    Image& mark = decoration(b.gameObject(), "Shown", {{0.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, 0.0f}, {0.0f, 0.0f}, {0.0f, 8.0f}}, kGold);
    mark.gameObject().setActive(i == 0);
    // Marks are added in hero order, so mark i belongs to the button of hero i.
    shownMarks.marks.push_back(mark.object());
  }

  // The bar and the price label use the same rectangle, so moving one means moving the other.
  decoration(room, "PriceBack", fromBottom(0.02f, 0.5f, 232.0f, 54.0f), kBar);
  showroom.CarPrice = &label(room, "CarPrice", "Ready", fromBottom(0.02f, 0.5f, 232.0f, 54.0f), 32.0f, kGold);
  button(room, "WatchVideo", "Free 500", fromBottom(0.5f, 0.98f, 232.0f, 54.0f), kGo, 26.0f)
      .bind(room.ref(), StoreSystem::kTypeName, "WatchVideo");

  // Starts hidden, and the controller holds the ref it needs to show it.
  GameObject& notice = hiddenPanel(room, "NotEnoughCash", Placement::at({0.5f, 0.5f}, {0.0f, 40.0f}, {340.0f, 90.0f}), kWarn);
  label(notice, "Text", "Not enough coins", Placement::stretch(), 30.0f);
  showroom.notEnoughCash = notice.ref();

  // Must come after the three look buttons are made, since it takes them by reference.
  const LookPanels looks = buildLookPanels(room, heroStore, hatsButton, glassesButton, reset);
  out.hats = looks.hats;
  out.glasses = looks.glasses;
  return out;
}

}  // namespace cb::store_panels
