#pragma once
// Puts the house adverts on screen: a full-screen card with a close button, a countdown on
// rewarded videos, and the menu's top banner. The cards live on a canvas of their own above
// every scene and survive scene loads, as an advert does while the game changes screens.
// While a card is up, play under it is held.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/platform/ad_presenter.h"
#include "game/services/advert_play_hold.h"

namespace cb {

class Text;

// The advert canvas's layouts (its units, as the menus': landscape 1280x720, portrait 720x1280)
// and the top banner's size in each, so screens can keep their own widgets clear of it.
inline const Vec2 kPortraitLayout{720.0f, 1280.0f};
inline const Vec2 kBannerSize{728.0f, 90.0f};
inline const Vec2 kPortraitBannerSize{720.0f, 100.0f};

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
  // Draws the cards of this engine's adverts, in its world.
  explicit UiAdPresenter(Engine& engine) : engine_(engine), hold_(engine) {}

  void showCard(const AdCard& card) override;
  void hideCard(const AdCard& card) override;
  void showBanner() override;

 private:
  // The advert canvas of the engine, made on first use.
  AdCardView* view();
  Engine& engine_;
  Ref<AdCardView> view_;
  AdvertPlayHold hold_;
};

}  // namespace cb
