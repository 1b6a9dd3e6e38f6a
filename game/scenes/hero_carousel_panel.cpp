/*
 * Builds the hidden hero-picking screen, one card per hero on a shared "Cards" stage, and later
 * joins it to the menu around it. buildCarousel makes the widgets, gives each card's
 * CharacterSelection its buttons, index and price, and lists the cards in the PlayerSelection on
 * the screen, whose handlers the arrows call. linkCarousel works on the finished screen and finds
 * its parts again by object name, so "Cards" and "BackButton" must be spelled the same in both
 * functions.
 */
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/front_end/character_selection.h"
#include "game/front_end/player_selection.h"
#include "game/scenes/gameplay_scene.h"
#include "game/scenes/menu_store_panels.h"
#include "game/scenes/store_panel_builders.h"

namespace cb {
namespace store_panels {
namespace {

// In reward coins.
constexpr std::array<int, kHeroes> kCardPrices{0, 100, 250, 500, 750, 1000};

}  // namespace

ObjectRef buildCarousel(GameObject& canvas) {
  GameObject& screen = hiddenPanel(canvas, "PlayerSelection", Placement::stretch(), kBackdrop);
  // The top corners stay free for the menu's coin and wallet displays, which show with it,
  // and the middle of the top for the advert banner: the title comes under it.
  Text& title = label(screen, "Title", "Heroes", fromTop(0.3f, 0.7f, 94.0f, 52.0f), 36.0f, kGold);
  UiBuilder::portrait(title.gameObject(), fromTop(0.3f, 0.7f, 204.0f, 52.0f));
  // Wired with the menu's links.
  button(screen, "BackButton", "Back", fromBottom(0.02f, 0.3f, 16.0f, 70.0f), kNeutral, 28.0f);

  auto& carousel = screen.addComponent<PlayerSelection>();
  GameObject& stage = UiBuilder::group(screen, "Cards", Placement::stretch({0.16f, 0.0f}, {0.84f, 1.0f}));
  for (int i = 0; i < kHeroes; ++i) {
    // Entries are named 1..6: their ownership keys are "P1".."P6", and "P1" is always owned.
    GameObject& card = UiBuilder::panel(stage, std::to_string(i + 1),
                                        {{0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.0f}, {0.0f, 100.0f}, {0.0f, -250.0f}}, kCard);
    // The card stands 100 above the stage's bottom and is 362 shorter than the stage, which leaves
    // 262 above it. The portrait title ends at 204 + 52 = 256, just clear of that edge.
    UiBuilder::portrait(card, {{0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.0f}, {0.0f, 100.0f}, {0.0f, -362.0f}});
    // The cards all fill the same rectangle, so no more than one may be active at a time.
    card.setActive(i == 0);
    portrait(card, "Portrait", i, 0.34f, 0.86f, 190.0f, 380.0f);
    label(card, "Name", heroName(i), fromTop(0.0f, 1.0f, 8.0f, 48.0f), 36.0f);
    GameObject& lock = hiddenPanel(card, "Locked", Placement::stretch({0.1f, 0.34f}, {0.9f, 0.86f}), kLock);
    lock.getComponent<Image>()->raycastTarget = false;
    label(lock, "LockText", "Locked", Placement::stretch(), 34.0f, kWarn);
    Text& price = label(card, "PriceText", "$ " + std::to_string(kCardPrices[static_cast<std::size_t>(i)]),
                        fromBottom(0.0f, 1.0f, 92.0f, 44.0f), 30.0f, kGold);
    // Buy and Select share one rectangle, so one of the two has to be hidden whenever the card
    // shows.
    Button& buy = button(card, "BuyBtn", "Buy", fromBottom(0.1f, 0.9f, 16.0f, 70.0f), kBuy, 32.0f);
    Button& select = button(card, "Select", "Select", fromBottom(0.1f, 0.9f, 16.0f, 70.0f), kGo, 32.0f);
    auto& entry = card.addComponent<CharacterSelection>();
    entry.BuyBtn = buy.object();
    entry.PriceText = price.object();
    entry.Locked = lock.ref();
    entry.Select = select.object();
    entry.PlayerSelectionScreen = screen.ref();
    entry.PlayerIndex = i;
    entry.price = kCardPrices[static_cast<std::size_t>(i)];
    buy.bind(card.ref(), CharacterSelection::kTypeName, "BuyBtnPressed");
    select.bind(card.ref(), CharacterSelection::kTypeName, "SelectPressed");
    // Until the entry's own step decides, an unowned entry offers its buy button.
    select.gameObject().setActive(i == 0);
    buy.gameObject().setActive(i != 0);
    // Pushed in loop order, so a card's place in Characters equals its PlayerIndex.
    carousel.Characters.push_back(card.ref());
  }
  // The arrows fill the margins beside the cards.
  const Placement leftArrow{{0.0f, 0.5f}, {0.16f, 0.5f}, {0.0f, 0.5f}, {kGap, -20.0f}, {-2.0f * kGap, 120.0f}};
  const Placement rightArrow{{0.84f, 0.5f}, {1.0f, 0.5f}, {1.0f, 0.5f}, {-kGap, -20.0f}, {-2.0f * kGap, 120.0f}};
  Button& l = button(screen, "LeftArrow", "<", leftArrow, kNeutral, 44.0f);
  Button& r = button(screen, "RightArrow", ">", rightArrow, kNeutral, 44.0f);
  l.bind(screen.ref(), PlayerSelection::kTypeName, "leftBtnPressed");
  r.bind(screen.ref(), PlayerSelection::kTypeName, "rightBtnPressed");
  // The carousel starts on the first card, which has nothing to its left.
  l.gameObject().setActive(false);
  carousel.leftBtn = l.object();
  carousel.rightBtn = r.object();
  return screen.ref();
}

}  // namespace store_panels

void linkCarousel(GameObject& playerSelectionScreen, const StorePanelLinks& links) {
  if (auto* carousel = playerSelectionScreen.getComponent<PlayerSelection>()) carousel->MenuWallet = links.menuWallet;
  if (GameObject* cards = playerSelectionScreen.transform().find("Cards").get()) {
    for (ObjectId id : cards->transform().children()) {
      GameObject* card = playerSelectionScreen.world().object(id);
      if (auto* entry = card ? card->getComponent<CharacterSelection>() : nullptr) {
        entry->MissionSelectionScreen = links.missionSelectionScreen;
      }
    }
  }
  if (GameObject* back = playerSelectionScreen.transform().find("BackButton").get()) {
    if (auto* b = back->getComponent<Button>()) {
      // Cleared first, so linking again replaces the action instead of adding a second one. If the
      // links hold no menu, the button is left without an action.
      b->onClick.clear();
      if (links.menu) b->bind(links.menu, "Menu", "OnBackBtnPressed", {Value(std::string("PlayerSelection"))});
    }
  }
}

}  // namespace cb
