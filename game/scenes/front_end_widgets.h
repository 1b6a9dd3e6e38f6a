#pragma once
// The look of the front-end screens, shared by their scene builders: one palette, menu
// canvases laid out for a 1280x720 reference that fit any window shape, buttons, panels and
// loading bars.
#include <string>

#include "engine/ui/ui_builder.h"

namespace cb {

class Button;
class Image;
class Text;
class World;

namespace look {
inline const Vec4 kBackdrop{0.06f, 0.07f, 0.13f, 1.0f};
// The main menu's: the city turns slowly behind it, dimmed enough for the buttons to read.
inline const Vec4 kCityVeil{0.06f, 0.07f, 0.13f, 0.6f};
inline const Vec4 kShade{0.02f, 0.03f, 0.06f, 0.86f};
inline const Vec4 kPanel{0.11f, 0.13f, 0.23f, 1.0f};  // opaque: the screen under a dialogue must not show through
inline const Vec4 kGo{0.20f, 0.66f, 0.32f, 1.0f};
inline const Vec4 kWarn{0.86f, 0.33f, 0.22f, 1.0f};
inline const Vec4 kNeutral{0.55f, 0.62f, 0.80f, 1.0f};
inline const Vec4 kAccent{0.96f, 0.76f, 0.20f, 1.0f};
inline const Vec4 kSocial{0.38f, 0.55f, 0.95f, 1.0f};
inline const Vec4 kText{0.95f, 0.96f, 1.0f, 1.0f};
inline const Vec4 kDim{0.70f, 0.74f, 0.86f, 1.0f};
inline const Vec4 kTrack{0.03f, 0.04f, 0.08f, 1.0f};
inline const Vec4 kBar{0.30f, 0.78f, 0.96f, 1.0f};
inline const Vec4 kLock{0.05f, 0.05f, 0.08f, 0.35f};  // light enough that a locked label still reads
}  // namespace look

// A full-screen canvas that scales its 1280x720 layout to fit inside the window and lets
// the keyboard and controller move between its buttons.
GameObject& menuCanvas(World& world, std::string name, int sortingOrder = 0);
// A panel filling its parent; hidden unless told otherwise.
GameObject& screenPanel(GameObject& parent, std::string name, Vec4 color, bool shown = false);
// Menus are laid out in 1280x720 units on landscape screens and 720x1280 on portrait ones.
inline constexpr float kPortraitWidth = 680.0f;  // what fits across a portrait screen

// A box of fixed size centred in its parent over a shade (a dialogue); hidden unless told
// otherwise. On portrait screens the box is portraitSize, or as wide as fits.
GameObject& dialogue(GameObject& parent, std::string name, Vec2 size, bool shown = false, Vec2 portraitSize = {});
GameObject& dialogueBox(GameObject& dialogueShade);
// The placement of an object on portrait screens.
inline void portrait(GameObject& object, const Placement& place) { UiBuilder::portrait(object, place); }
Text& label(GameObject& parent, std::string name, std::string text, const Placement& place, float size = 32.0f,
            Vec4 color = look::kText);
Button& menuButton(GameObject& parent, std::string name, std::string text, const Placement& place,
                   Vec4 color = look::kNeutral, float fontSize = 30.0f);

struct LoadingBarParts {
  Image* bar = nullptr;
  Text* percentage = nullptr;  // null when the bar shows no number
};
// A track with a bar that fills from the left, and below it a percentage text if asked.
LoadingBarParts loadingBar(GameObject& parent, std::string name, const Placement& place, bool withPercentage);

}  // namespace cb
