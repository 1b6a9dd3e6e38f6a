/*
 * Sets one press hook per world that plays a shared click unless the pressed button belongs to the
 * fight controls.
 */
#include "game/scenes/button_clicks.h"

#include <string_view>

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"

namespace cb {
namespace {

// The fight's controls sit under this panel of the level's HUD.
constexpr std::string_view kFightControls = "TouchControls";

bool isFightControl(const GameObject& button) {
  // Starts at the button itself and climbs parent by parent; the walk ends past the root, where
  // the parent reference gives null.
  for (const GameObject* o = &button; o; o = o->transform().parent().get()) {
    if (o->name() == kFightControls) return true;
  }
  return false;
}

}  // namespace

void clickOnEveryButton(World& world, Ref<AudioSource> click) {
  Button::setPressHook(world, [click](Button& button) {
    if (isFightControl(button.gameObject())) return;
    // The source is looked up at each press, so if it is gone the press is silent.
    if (AudioSource* s = click.get()) s->Play();
  });
}

void clickOnEveryButton(World& world) {
  auto& click = world.createObject("ButtonClickSound").addComponent<AudioSource>();
  click.clip = "click";
  clickOnEveryButton(world, &click);
}

}  // namespace cb
