/*
 * Builds the small widgets that the hero screens are put together from, each a thin layer over
 * `UiBuilder` that fixes a colour, a font size or a second placement. The placement given at
 * creation is the wide-screen one, and `UiBuilder::portrait` adds the tall-screen one where the
 * two differ. The functions keep no state: they attach objects to the parent they are given and
 * return references or pointers into it, so the parent must outlive whatever holds them.
 */
#include "game/scenes/store_panel_widgets.h"

#include <utility>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"

namespace cb::store_panels {

GameObject& hiddenPanel(GameObject& parent, std::string name, const Placement& place, Vec4 color) {
  GameObject& p = UiBuilder::panel(parent, std::move(name), place, color);
  p.setActive(false);
  return p;
}

Text& label(GameObject& parent, std::string name, std::string text, const Placement& place, float size,
            Vec4 color, TextAlign align) {
  Text& t = UiBuilder::text(parent, std::move(name), std::move(text), place, size, align);
  t.color = color;
  return t;
}

// The caption is a child object of the button, so its size is set after the button is built. Where
// no Text is found, the button is still returned.
Button& button(GameObject& parent, std::string name, std::string text, const Placement& place, Vec4 color,
               float fontSize) {
  Button& b = UiBuilder::button(parent, std::move(name), std::move(text), place, color);
  if (Text* t = b.gameObject().getComponentInChildren<Text>(true)) t->fontSize = fontSize;
  return b;
}

// Either ref may be empty, and that half is then left out. The test is made here, while wiring, so
// both objects must exist before this call.
void switchTo(Button& b, ObjectRef show, ObjectRef hide) {
  if (show) b.bind(show, "GameObject", "SetActive", {Value(true)});
  if (hide) b.bind(hide, "GameObject", "SetActive", {Value(false)});
}

Image& decoration(GameObject& parent, std::string name, const Placement& place, Vec4 color) {
  return UiBuilder::fillImage(parent, std::move(name), place, color);
}

// `hero` indexes `kHeroColours` unchecked, so it must lie in 0..kHeroes-1. The box takes its
// height from the anchors and its width in units, while the parts are fractions of the box, so
// they scale with it.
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
  // The body starts at 0.40 while the legs end at 0.42, and the hair likewise overlaps the head;
  // the overlap leaves no gap at the joins.
  part("Body", {0.32f, 0.40f}, {0.68f, 0.72f}, c.shirt);
  part("ArmLeft", {0.22f, 0.44f}, {0.31f, 0.71f}, c.shirt);
  part("ArmRight", {0.69f, 0.44f}, {0.78f, 0.71f}, c.shirt);
  part("Head", {0.40f, 0.73f}, {0.60f, 0.92f}, c.skin);
  part("Hair", {0.39f, 0.89f}, {0.61f, 0.96f}, c.hair);
  return box;
}

// `coins` stays null unless `withCoins` is set, so callers must test it or know what they asked
// for.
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
    // Starts 36 units in, past the 28-unit icon, and is 42 narrower than its column, which leaves
    // 6 free at the right.
    h.coins = &label(bar, "Coins", "0", {{0.8f, 1.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}, {36.0f, -28.0f}, {-42.0f, 44.0f}},
                     30.0f, kGold, TextAlign::Left);
  }
  return h;
}

GameObject& belowBanner(GameObject& o, const Placement& wide) {
  Placement tall = wide;
  // Positions count upwards, so moving down subtracts: a tab at -94 goes to -194, keeping its
  // distance from a header that moved by the same 100.
  tall.position.y -= kPortraitBannerStrip;
  UiBuilder::portrait(o, tall);
  return o;
}

StoreTabs storeTabs(GameObject& panel, bool showroomOnShow) {
  const Placement left = fromTop(0.0f, 0.5f, 94.0f, 52.0f);
  const Placement right = fromTop(0.5f, 1.0f, 94.0f, 52.0f);
  StoreTabs tabs;
  tabs.showroom = &belowBanner(button(panel, "ShowroomTab", "Showroom", left, showroomOnShow ? kGold : kTab, 26.0f), left);
  tabs.heroStore =
      &belowBanner(button(panel, "HeroStoreTab", "Hero Store", right, showroomOnShow ? kTab : kGold, 26.0f), right);
  return tabs;
}

}  // namespace cb::store_panels
