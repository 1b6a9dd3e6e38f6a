#pragma once
// Interface icons drawn from plain triangles, so they stay sharp at any screen size and need
// no image files: a round badge in the image's colour with a light glyph on it. An image
// whose sprite names one of these is drawn as the icon instead of a rectangle.
#include <string_view>
#include <vector>

#include "engine/render/frame_view.h"

namespace cb {

// True when `sprite` names an icon.
bool isIcon(std::string_view sprite);

// Appends the icon's badge and glyph, fitted inside `box`; nothing for an unknown name.
// "sound_off" and "music_off" are their "_on" glyphs struck through.
void addIcon(std::string_view sprite, const Rect& box, Vec4 badge, std::vector<UiDraw>& out);

// The recharge cover: the share (0..1) of the box, rounded at `corner` as buttons are, still
// covered as a clock hand sweeps it clear from twelve o'clock, with the hand drawn bright.
void addSweep(const Rect& box, float share, float corner, Vec4 cover, Vec4 hand, std::vector<UiDraw>& out);

}  // namespace cb
