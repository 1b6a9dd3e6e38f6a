#pragma once
// What the menu's hero screens share: their palette, their spacing and the widgets they are
// built from, laid out with anchors only.
#include <array>
#include <string>

#include "engine/core/ref.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_builder.h"

namespace cb {

class Button;
class GameObject;
class Image;

namespace store_panels {

inline constexpr int kHeroes = 6;

// The palette of the hero screens.
inline const Vec4 kBackdrop{0.06f, 0.07f, 0.13f, 1.0f};
inline const Vec4 kBar{0.10f, 0.12f, 0.21f, 0.94f};
inline const Vec4 kCard{0.14f, 0.17f, 0.29f, 1.0f};
inline const Vec4 kGo{0.20f, 0.66f, 0.32f, 1.0f};
inline const Vec4 kBuy{0.96f, 0.62f, 0.16f, 1.0f};
inline const Vec4 kNeutral{0.55f, 0.62f, 0.80f, 1.0f};
inline const Vec4 kTab{0.36f, 0.44f, 0.66f, 1.0f};
inline const Vec4 kWarn{0.86f, 0.33f, 0.22f, 1.0f};
inline const Vec4 kGold{0.96f, 0.76f, 0.20f, 1.0f};
inline const Vec4 kText{0.95f, 0.96f, 1.0f, 1.0f};
inline const Vec4 kDim{0.70f, 0.74f, 0.86f, 1.0f};
inline const Vec4 kLock{0.02f, 0.02f, 0.05f, 0.72f};

// Shirt, trousers and skin of each hero, as their figures wear them in a level.
struct HeroColours {
  Vec4 shirt, trousers, skin, hair;
};
inline const std::array<HeroColours, kHeroes> kHeroColours{{
    {{0.90f, 0.16f, 0.14f, 1}, {0.16f, 0.20f, 0.36f, 1}, {0.92f, 0.72f, 0.56f, 1}, {0.20f, 0.12f, 0.06f, 1}},
    {{0.10f, 0.72f, 0.92f, 1}, {0.90f, 0.90f, 0.94f, 1}, {0.80f, 0.58f, 0.44f, 1}, {0.95f, 0.85f, 0.30f, 1}},
    {{0.98f, 0.52f, 0.08f, 1}, {0.24f, 0.26f, 0.22f, 1}, {0.58f, 0.40f, 0.28f, 1}, {0.10f, 0.10f, 0.10f, 1}},
    {{0.90f, 0.22f, 0.70f, 1}, {0.14f, 0.12f, 0.20f, 1}, {0.95f, 0.78f, 0.66f, 1}, {0.45f, 0.10f, 0.55f, 1}},
    {{0.98f, 0.84f, 0.12f, 1}, {0.70f, 0.18f, 0.10f, 1}, {0.86f, 0.64f, 0.48f, 1}, {0.85f, 0.30f, 0.05f, 1}},
    {{0.36f, 0.88f, 0.30f, 1}, {0.10f, 0.16f, 0.12f, 1}, {0.66f, 0.48f, 0.36f, 1}, {0.05f, 0.05f, 0.05f, 1}},
}};

inline constexpr float kGap = 6.0f;
// The strip a portrait screen keeps at its top for the advert banner.
inline constexpr float kPortraitBannerStrip = 100.0f;

// A box across [x0, x1] of the parent's width, `height` tall, with its bottom `y` above the
// parent's bottom edge (or, from the top, its top `y` below the top edge).
inline Placement fromBottom(float x0, float x1, float y, float height) {
  return {{x0, 0.0f}, {x1, 0.0f}, {0.5f, 0.0f}, {0.0f, y}, {-2.0f * kGap, height}};
}
inline Placement fromTop(float x0, float x1, float y, float height) {
  return {{x0, 1.0f}, {x1, 1.0f}, {0.5f, 1.0f}, {0.0f, -y}, {-2.0f * kGap, height}};
}
// Cell i of n equal cells across the parent's width, with a margin at both sides.
inline float cellStart(int i, int n) { return 0.02f + 0.96f * static_cast<float>(i) / static_cast<float>(n); }
inline float cellEnd(int i, int n) { return cellStart(i + 1, n); }

GameObject& hiddenPanel(GameObject& parent, std::string name, const Placement& place, Vec4 color);

Text& label(GameObject& parent, std::string name, std::string text, const Placement& place, float size,
            Vec4 color = kText, TextAlign align = TextAlign::Center);

Button& button(GameObject& parent, std::string name, std::string text, const Placement& place, Vec4 color,
               float fontSize = 28.0f);

// Shows one object and hides another: the tabs and the overlay panels.
void switchTo(Button& b, ObjectRef show, ObjectRef hide);

// Decoration lets taps through to whatever lies under it.
Image& decoration(GameObject& parent, std::string name, const Placement& place, Vec4 color);

// A flat picture of a hero in its colours, between heights `bottom` and `top` of its parent
// (0..1) and centred across it. Its width is fixed for each window shape, so the figure keeps
// its build whatever the card's width: landscape screens are always 720 units high, portrait
// ones about 720 wide.
GameObject& portrait(GameObject& parent, std::string name, int hero, float bottom, float top, float landscapeWidth,
                     float portraitWidth);

// A header row: a back button at the left and (if asked) a coin balance text.
struct Header {
  Button* back = nullptr;
  Text* coins = nullptr;
};
// The row stays clear of the advert banner over the menu: on a wide screen the back button
// and the coins sit either side of it, on a tall one the row comes under it. The screen's
// name is on its tab.
Header header(GameObject& parent, bool withCoins);

// A box placed from the top on a wide screen, and as far again below the banner on a tall one.
GameObject& belowBanner(GameObject& o, const Placement& wide);

// The showroom's and the hero store's tabs, at the top of either screen, the one on show in gold.
struct StoreTabs {
  Button* showroom = nullptr;
  Button* heroStore = nullptr;
};
StoreTabs storeTabs(GameObject& panel, bool showroomOnShow);
template <typename Widget>
Widget& belowBanner(Widget& widget, const Placement& wide) {
  belowBanner(widget.gameObject(), wide);
  return widget;
}

}  // namespace store_panels
}  // namespace cb
