/*
 * Builds the hidden store page on which the player steps through the heroes and buys or selects
 * one. The widgets live under the panel, but the StoreManager that runs them is added to the menu
 * system's object, so Buy, Next and Previous are bound there. For each hero a picture, a price and
 * a colour go into the manager's StoreElements. The returned HeroStore hands the caller the panel,
 * the pictures and the dialogue.
 */
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/runtime/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/front_end/daily_reward_offer.h"
#include "game/front_end/hats_controller.h"
#include "game/front_end/shades_controller.h"
#include "game/front_end/store_manager.h"
#include "game/front_end/worn_marks.h"
#include "game/scenes/gameplay_scene.h"
#include "game/scenes/store_panel_builders.h"

namespace cb::store_panels {
namespace {

// In coins.
constexpr std::array<float, kHeroes> kStorePrices{0.0f, 1000.0f, 2000.0f, 3000.0f, 4000.0f, 5000.0f};

// The four hats and four glasses drawn on a hero picture, switched by its preview
// controllers; it starts in the look the saves say is worn.
void dressPortrait(GameObject& box) {
  struct Part {
    Vec2 min, max;
  };
  // Makes one wearable as a hidden group stretched over the whole picture, so the Part corners are
  // fractions of that picture. Hat1's first part, for example, runs from 39% to 61% of the width
  // and from 90% to 99% of the height. Every item starts hidden, and the two calls at the end of
  // the function apply the worn look.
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
  // Indexed by the number of the worn item, so the order matters: 0 calls None and 3 calls
  // OnClickThree. The index is not checked here, so wornItem has to stay within 0 to 4.
  static constexpr std::array<HatOp, 5> kHatOps{&HatsController::None, &HatsController::OnClickOne,
                                                &HatsController::OnClickTwo, &HatsController::OnClickThree,
                                                &HatsController::OnClickFour};
  // The same numbering for the glasses, which wornItem looks up when its second argument is true.
  static constexpr std::array<ShadesOp, 5> kShadesOps{&ShadesController::None, &ShadesController::OnClickOne,
                                                      &ShadesController::OnClickTwo, &ShadesController::OnClickThree,
                                                      &ShadesController::OnClickFour};
  (hats.*kHatOps[static_cast<std::size_t>(wornItem(box.world().engine().prefs(), false))])();
  (shades.*kShadesOps[static_cast<std::size_t>(wornItem(box.world().engine().prefs(), true))])();
}

}  // namespace

HeroStore buildHeroStore(GameObject& store, GameObject& menuSystemObject) {
  HeroStore out;
  GameObject& panel = hiddenPanel(store, "HeroStore", Placement::stretch(), kBackdrop);
  out.panel = panel.ref();
  auto& manager = menuSystemObject.addComponent<StoreManager>();
  Header h = header(panel, true);
  h.back->bind(menuSystemObject.ref(), StoreManager::kTypeName, "BackToMenu");
  manager.TotalCash = h.coins;

  // Its showroom tab is wired by the caller, which knows the showroom.
  storeTabs(panel, false);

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
    // Leaves 236 free at the bottom and 226 at the top. The price row ends at 176 + 46 = 222 and
    // the attribute bar at 202 + 16 = 218, so both stay clear of the stage. On a panel 720 high
    // the stage is 720 - 462 = 258 high.
    rt->sizeDelta = {0.0f, -236.0f - 226.0f};
    rt->hasPortrait = true;
    rt->portraitAnchorMin = rt->anchorMin;
    rt->portraitAnchorMax = rt->anchorMax;
    rt->portraitPivot = rt->pivot;
    rt->portraitPosition = rt->anchoredPosition;
    // Portrait takes the banner strip off the height as well. With the pivot on the bottom edge,
    // the whole loss comes off the top, where the name and attributes move down.
    rt->portraitSizeDelta = {0.0f, -236.0f - 226.0f - kPortraitBannerStrip};
  }
  stage.getComponent<Image>()->raycastTarget = false;
  for (int i = 0; i < kHeroes; ++i) {
    StoreElementProperties_ hero;
    hero.Name_ = heroName(i);
    hero.Price_ = kStorePrices[static_cast<std::size_t>(i)];
    GameObject& picture = portrait(stage, "Model" + std::to_string(i + 1), i, 0.04f, 0.96f, 200.0f, 420.0f);
    dressPortrait(picture);
    // The pictures share one place on the stage, so they all start hidden and only one should be
    // shown at a time.
    picture.setActive(false);
    hero.Element_ = picture.ref();
    out.pictures.push_back(picture.ref());
    // The attribute bar takes the hero's colour.
    GameObject& props = panel.world().createObject("Props" + std::to_string(i + 1), panel.ref());
    // This object stays off the screen: its Image is there to carry the hero's colour, which the
    // manager reaches through Props.
    props.setActive(false);
    Image& look = props.addComponent<Image>();
    look.color = kHeroColours[static_cast<std::size_t>(i)].shirt;
    hero.Props = &look;
    // The element is copied into the list, so its fields have to be complete before this line.
    manager.StoreElements.push_back(hero);
  }
  // One lock serves all the heroes: a single cover over the full stage, hidden to begin with, not
  // one per picture.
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
  // Claim belongs to the offer component on the panel, so the target is the panel here and not the
  // menu system's object.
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
  // Hiding the parent keeps both faces off the screen. They are only holders of a colour and a
  // caption, and the manager is given the Image of each.
  faces.setActive(false);
  GameObject& buyFace = panel.world().createObject("BuyImage", faces.ref());
  buyFace.addComponent<Image>().color = kBuy;
  buyFace.addComponent<Text>().text = "Buy";
  GameObject& nextFace = panel.world().createObject("NextImage", faces.ref());
  nextFace.addComponent<Image>().color = kGo;
  nextFace.addComponent<Text>().text = "Select";
  manager.BuyImage = buyFace.getComponent<Image>();
  manager.NextImage = nextFace.getComponent<Image>();

  // Anchored at the centre with a fixed size of 360 by 120, so it does not grow with the screen as
  // the stretched parts do.
  GameObject& dialogue = hiddenPanel(panel, "DialoguePanel", Placement::at({0.5f, 0.5f}, {0.0f, 0.0f}, {360.0f, 120.0f}), kBar);
  label(dialogue, "Message", "", Placement::stretch(Vec2(0.0f), Vec2(1.0f), 10.0f), 34.0f, kGold);
  manager.DialoguePanel_ = dialogue.ref();
  out.dialogue = dialogue.ref();
  return out;
}

}  // namespace cb::store_panels
