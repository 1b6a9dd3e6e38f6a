#pragma once
// Puts the house adverts on screen: a full-screen card with a close button, a countdown on
// rewarded videos, and the menu's top banner. The cards live on a canvas of their own above
// every scene and survive scene loads, as an advert does while the game changes screens.
// While a card is up, play under it is held.
#include "engine/core/component.h"
#include "engine/platform/ad_presenter.h"
#include "game/services/advert_play_hold.h"

namespace cb {

class Text;

// Keeps the open card's countdown and close button current, once per real frame.
class AdCardView : public ComponentOf<AdCardView> {
 public:
  static constexpr const char* kTypeName = "AdCardView";

  ObjectRef card;
  Ref<Text> title;
  Ref<Text> countdown;
  ObjectRef closeButton;
  ObjectRef banner;

  void update() override;
  void Close();  // the card's close button

  static void describe(TypeBuilder<AdCardView>& t);
};

class UiAdPresenter final : public AdPresenter {
 public:
  void showCard(const AdCard& card) override;
  void hideCard(const AdCard& card) override;
  void showBanner() override;

 private:
  // The advert canvas of the current engine, made on first use.
  AdCardView* view();
  Ref<AdCardView> view_;
  AdvertPlayHold hold_;
};

}  // namespace cb
