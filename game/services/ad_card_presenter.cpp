/*
 * Draws the advert service's cards and banner on one canvas, built on first use and kept across
 * scene loads. The presenter shows and hides the card and holds play meanwhile, while the view on
 * the canvas asks the service each frame which card is open and words the countdown to match.
 * Closing goes the other way: the button calls the view, which passes the request to the service.
 */
#include "game/services/ad_card_presenter.h"

#include <cmath>
#include <string>

#include "engine/runtime/engine.h"
#include "engine/core/game_object.h"
#include "engine/platform/advertising_service.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_builder.h"
#include "game/services/services.h"

namespace cb {
void AdCardView::update() {
  auto open = advertising().currentCard();
  if (!open) {
    show(card, false);
    return;
  }
  show(card, true);
  if (Text* t = countdown.get()) {
    // Rounded up, so 4.2 seconds left reads "5 s" and the text never shows 0 while time remains.
    // An earned reward or a spent clock moves on to the next branch.
    if (open->kind == AdKind::Rewarded && !open->rewardEarned && open->secondsLeft > 0.0) {
      t->setText("Reward in " + std::to_string(static_cast<int>(std::ceil(open->secondsLeft))) + " s");
    } else if (open->kind == AdKind::Rewarded) {
      t->setText("Reward earned!");
    } else {
      // Other kinds of card share this text object, so a line left by an earlier rewarded card has
      // to be cleared.
      t->setText("");
    }
  }
}

// Only asks the service; play is released in `UiAdPresenter::hideCard`, not here.
void AdCardView::Close() { advertising().closeCard(); }

void AdCardView::describe(TypeBuilder<AdCardView>& t) {
  t.op("Close", &AdCardView::Close)
      .field("card", &AdCardView::card)
      .field("title", &AdCardView::title)
      .field("countdown", &AdCardView::countdown)
      .field("closeButton", &AdCardView::closeButton)
      .field("banner", &AdCardView::banner);
}

// `view_` is a weak lookup: if the view has gone, the canvas is built afresh and `view_` points at
// the new one.
AdCardView* UiAdPresenter::view() {
  if (AdCardView* v = view_.get()) return v;
  World& world = engine_.world();
  GameObject& canvas = UiBuilder::canvas(world, "AdCanvas", 100);
  world.dontDestroyOnLoad(canvas.ref());
  if (auto* c = canvas.getComponent<Canvas>()) {
    c->navigable = true;  // the close button takes the focus
    // Laid out like the menus: the whole card and banner stay inside a portrait screen too.
    c->fitInside = true;
    c->portraitResolution = Vec2(kPortraitLayout.x, kPortraitLayout.y);
  }
  // The view sits on the canvas, not on the card, so hiding the card does not switch off the
  // object that runs `update`.
  auto& v = canvas.addComponent<AdCardView>();

  // A leaderboard-sized strip at the top, across the whole width of a portrait screen; made
  // first, so a full-screen card covers it too.
  GameObject& banner = UiBuilder::panel(canvas, "Banner", Placement::at({0.5f, 1}, {0, 0}, kBannerSize),
                                        Vec4(0.96f, 0.76f, 0.20f, 1.0f));
  UiBuilder::portrait(banner, Placement::at({0.5f, 1}, {0, 0}, kPortraitBannerSize));
  Text& line = UiBuilder::text(banner, "Text", "City Brawl: new heroes in the store!", Placement::stretch({0, 0}, {1, 1}, 8), 30);
  line.color = Vec4(0.06f, 0.07f, 0.13f, 1.0f);  // dark on the bright strip, as the menu's buttons
  banner.setActive(false);
  v.banner = banner.ref();

  GameObject& card = UiBuilder::panel(canvas, "Card", Placement::stretch(), Vec4(0.05f, 0.06f, 0.12f, 0.97f));
  v.title = &UiBuilder::text(card, "Title", "", Placement::at({0.5f, 0.5f}, {0, 160}, {1000, 100}), 64);
  UiBuilder::portrait(v.title->gameObject(), Placement::at({0.5f, 0.5f}, {0, 200}, {680, 100}));
  Text& body = UiBuilder::text(card, "Body", "Street racing, sky heists and more from the City Brawl team.",
                               Placement::at({0.5f, 0.5f}, {0, 40}, {1100, 60}), 32);
  UiBuilder::portrait(body.gameObject(), Placement::at({0.5f, 0.5f}, {0, 60}, {640, 120}));
  v.countdown = &UiBuilder::text(card, "Countdown", "", Placement::at({0.5f, 0.5f}, {0, -60}, {600, 60}), 36);
  UiBuilder::portrait(v.countdown->gameObject(), Placement::at({0.5f, 0.5f}, {0, -80}, {600, 60}));
  Button& close = UiBuilder::button(card, "CloseButton", "X", Placement::at({1, 1}, {-24, -24}, {84, 84}),
                                    Vec4(0.8f, 0.25f, 0.2f, 1.0f));
  // Bound by name: "Close" must match the operation registered in `describe`, and the target must
  // be the object that carries the view.
  close.bind(canvas.ref(), AdCardView::kTypeName, "Close");
  v.card = card.ref();
  v.closeButton = close.object();
  card.setActive(false);

  view_ = &v;
  return &v;
}

void UiAdPresenter::showCard(const AdCard& card) {
  // Held even where nothing can be drawn: the level must not run on under an advert.
  hold_.hold();
  AdCardView* v = view();
  if (!v) return;
  if (Text* t = v->title.get()) t->setText(card.kind == AdKind::Rewarded ? "Watch to earn coins" : "More from City Brawl");
  show(v->card, true);
  // Fills in the countdown at once instead of leaving the last card's text until the next frame.
  // It reads the service's current card, so if the service reports none, the card is hidden again.
  v->update();
}

void UiAdPresenter::hideCard(const AdCard&) {
  // Uses `view_` directly, so hiding never builds a canvas. The release below stands outside the
  // test, so play resumes even when the view is gone.
  if (AdCardView* v = view_.get()) show(v->card, false);
  hold_.release();
}

// Takes no hold, since play goes on under the banner.
void UiAdPresenter::showBanner() {
  if (AdCardView* v = view()) show(v->banner, true);
}

}  // namespace cb
