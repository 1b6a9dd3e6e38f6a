/*
 * Builds the store's two look panels, one for hats and one for glasses, each with four items, a
 * button for wearing none and a close button. One lambda lays out both, and a second pass then
 * finds the item buttons by name and binds them. A press reaches the StoreSystem on the room and
 * also the hats or shades controller on each of the hero store's pictures. The hero store's
 * pictures must therefore exist before this runs.
 */
#include <string>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/front_end/hats_controller.h"
#include "game/front_end/shades_controller.h"
#include "game/front_end/store_system.h"
#include "game/front_end/worn_marks.h"
#include "game/scenes/store_panel_builders.h"

namespace cb::store_panels {
namespace {

// The position ties everything together: "Top Hat" at index 1 is button Item2, the store's
// OnClickHat2, the pictures' OnClickTwo and marks[1].
constexpr std::array<const char*, 4> kHatNames{"Cap", "Top Hat", "Wide", "Beanie"};
constexpr std::array<const char*, 4> kGlassNames{"Shades", "Visor", "Rounds", "Goggles"};

// The badge at the right end of a hats or glasses button that says it is the one worn.
ObjectRef wornMark(GameObject& button) {
  // Anchored and pivoted on the button's right edge, 8 in from it. At 44 high it leaves 10 above
  // and below on a button of 64.
  Image& badge = decoration(button, "Worn", {{1.0f, 0.5f}, {1.0f, 0.5f}, {1.0f, 0.5f}, {-8.0f, 0.0f}, {92.0f, 44.0f}}, kGold);
  label(badge.gameObject(), "Text", "Worn", Placement::stretch(), 24.0f, Vec4(0.0f, 0.0f, 0.0f, 1.0f));
  badge.gameObject().setActive(false);
  return badge.object();
}

}  // namespace

LookPanels buildLookPanels(GameObject& room, const HeroStore& heroStore, Button& hatsButton, Button& glassesButton,
                           Button& reset) {
  LookPanels out;
  // The hats and glasses panels open over the lower rows and keep the stand in view.
  auto overlay = [&](const char* name, const char* title, const std::array<const char*, 4>& names,
                     const char* noneOp, const char* noneLabel, bool glassesPanel) {
    GameObject& panel = hiddenPanel(room, name, fromBottom(0.0f, 1.0f, 0.0f, 300.0f), kBackdrop);
    label(panel, "Title", title, fromTop(0.0f, 0.7f, 12.0f, 48.0f), 32.0f);
    Button& close = button(panel, "Close", "Close", fromTop(0.7f, 1.0f, 10.0f, 56.0f), kNeutral, 26.0f);
    // Closing only switches the panel off; no store operation is bound to it, so the choice stays
    // as it was.
    close.bind(panel.ref(), "GameObject", "SetActive", {Value(false)});
    auto& worn = panel.addComponent<WornMarks>();
    worn.glasses = glassesPanel;
    for (int k = 0; k < 4; ++k) {
      // Two columns by k % 2 and two rows by k < 2. Up from the panel's foot, None takes 16 to 80,
      // items 3 and 4 take 88 to 152 and items 1 and 2 take 160 to 224, with gaps of 8.
      Button& item = button(panel, std::string("Item") + std::to_string(k + 1), names[static_cast<std::size_t>(k)],
                            fromBottom(cellStart(k % 2, 2), cellEnd(k % 2, 2), k < 2 ? 160.0f : 88.0f, 64.0f),
                            kTab, 26.0f);
      worn.marks[static_cast<std::size_t>(k)] = wornMark(item.gameObject());
    }
    Button& none = button(panel, "None", noneLabel, fromBottom(0.02f, 0.98f, 16.0f, 64.0f), kWarn, 26.0f);
    none.bind(room.ref(), StoreSystem::kTypeName, noneOp);
    worn.noneMark = wornMark(none.gameObject());
    return &panel;
  };
  GameObject* hats = overlay("HatsPanel", "Hats", kHatNames, "NoneHat", "No Hat", false);
  GameObject* glasses = overlay("ShadesPanel", "Glasses", kGlassNames, "NoneGlass", "No Glasses", true);
  static constexpr std::array<const char*, 4> kGlassOps{"OnClickOne", "OnClickTwo", "OnClickThree", "OnClickFour"};
  // The hero store's pictures try the same look on, without storing it again.
  auto preview = [&](Button& b, const char* type, const char* op) {
    // Adds one binding per picture to those the button already has. A picture added to the store
    // later is not reached.
    for (const ObjectRef& picture : heroStore.pictures) b.bind(picture, type, op);
  };
  for (int k = 0; k < 4; ++k) {
    const std::string item = "Item" + std::to_string(k + 1);
    const char* previewOp = kGlassOps[static_cast<std::size_t>(k)];
    // The name must match the one given in overlay; if it is not found, the button is skipped and
    // stays unbound without a word.
    if (GameObject* o = hats->transform().find(item).get()) {
      Button& b = *o->getComponent<Button>();
      b.bind(room.ref(), StoreSystem::kTypeName, "OnClickHat" + std::to_string(k + 1));
      preview(b, HatsController::kTypeName, previewOp);
    }
    if (GameObject* o = glasses->transform().find(item).get()) {
      Button& b = *o->getComponent<Button>();
      b.bind(room.ref(), StoreSystem::kTypeName, kGlassOps[static_cast<std::size_t>(k)]);
      preview(b, ShadesController::kTypeName, previewOp);
    }
  }
  // The None buttons got their store operation in overlay; this adds the pictures, which take off
  // the hat or the glasses.
  for (auto [panel, type] : {std::pair{hats, HatsController::kTypeName}, std::pair{glasses, ShadesController::kTypeName}}) {
    if (GameObject* o = panel->transform().find("None").get()) preview(*o->getComponent<Button>(), type, "None");
  }
  // Reset clears both looks on the pictures, so it is bound to both controllers.
  preview(reset, HatsController::kTypeName, "None");
  preview(reset, ShadesController::kTypeName, "None");
  // Each button is given its own panel first and the other one second, so both panels must be
  // built by now.
  switchTo(hatsButton, hats->ref(), glasses->ref());
  switchTo(glassesButton, glasses->ref(), hats->ref());
  out.hats = hats->ref();
  out.glasses = glasses->ref();
  return out;
}

}  // namespace cb::store_panels
