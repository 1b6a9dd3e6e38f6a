#pragma once
// Icons on the buttons of a level's controls: a round badge with its glyph over the label,
// so a thumb finds the button at a glance. Drawn from triangles by the renderer (`sprite`
// names the glyph); it lets taps through to the button.
namespace cb {

class GameObject;

// The badge fills the top of the square button, in a deeper shade of its colour; the
// button's label, if any, moves under it.
void iconAboveLabel(GameObject& button, const char* sprite);

}  // namespace cb
