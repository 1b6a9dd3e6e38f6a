/*
 * Waking hides the bound panel, and two operations registered by name switch it afterwards; no
 * shown-or-hidden flag is kept here, so either may be called repeatedly and in any order.
 */
#pragma once
// Shows and hides one panel; the panel starts hidden.
#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace cb {

class UIManager : public ComponentOf<UIManager> {
 public:
  static constexpr const char* kTypeName = "UIManager";

  ObjectRef panelMenu;

  void awake() override { show(panelMenu, false); }
  void ShowMenu() { show(panelMenu, true); }
  void HideMenu() { show(panelMenu, false); }

  static void describe(TypeBuilder<UIManager>& t) {
    t.op("ShowMenu", &UIManager::ShowMenu).op("HideMenu", &UIManager::HideMenu).field("panelMenu", &UIManager::panelMenu);
  }
};

}  // namespace cb
