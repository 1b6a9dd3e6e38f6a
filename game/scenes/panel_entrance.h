#pragma once
// A dialogue that makes an entrance each time it shows: its box shrinks a little, wobbles,
// and then its close button grows to full size (from a size still easy to tap).
namespace cb {

class GameObject;

inline constexpr float kEntranceCloseButtonStart = 0.6f;

// `dialogue` is the shade a front-end dialogue is built on; `closeButton` its close button.
void givePanelEntrance(GameObject& dialogue, GameObject& box, GameObject* closeButton);

}  // namespace cb
