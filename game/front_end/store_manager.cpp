/*
 * Runs the hero store around Index: showHero draws that hero and sets isBuy, and Buy uses the flag
 * to decide between selling the hero and selecting it. Purchases and rewards calculate with cash_,
 * a copy of the saved balance that update reads again each frame, and TotalCash_ mirrors it as a
 * float. A new balance is saved in one setMany call together with any records that belong to it.
 * Messages run as a timed sequence beside all this.
 */
#include "game/front_end/store_manager.h"

#include <cmath>
#include <cstddef>
#include <limits>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/platform/advertising_service.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/front_end/hero_ownership.h"
#include "game/front_end/menu_system.h"
#include "game/saved_state/pref_keys.h"
#include "game/saved_state/prefs.h"
#include "game/saved_state/saturating_add.h"
#include "game/services/reward_note.h"
#include "game/services/services.h"
#include "game/saved_state/game_state.h"

namespace cb {
namespace {

// Puts a picture's look on an image (the button's buy or select face, the attributes). A
// picture with words on it puts them on the image's own text.
void putPicture(const Ref<Image>& target, const Ref<Image>& picture) {
  Image* to = target.get();
  const Image* from = picture.get();
  // If either image is missing, the target keeps its present look.
  if (!to || !from) return;
  to->color = from->color;
  to->sprite = from->sprite;
  const Text* words = from->gameObject().getComponent<Text>();
  Text* label = to->gameObject().getComponentInChildren<Text>(true);
  if (words && label) label->setText(words->text);
}

// Gives an empty reference when there is no button or no image on its object; putPicture then does
// nothing.
Ref<Image> buttonImage(const Ref<Button>& button) {
  Button* b = button.get();
  return b ? Ref<Image>(b->gameObject().getComponent<Image>()) : Ref<Image>();
}

void showImage(const Ref<Image>& image, bool shown) {
  if (Image* i = image.get()) i->gameObject().setActive(shown);
}

// Rounds a price to whole coins and limits it to the 32-bit range, since casting a value outside
// that range is undefined. 99.5 becomes 100, and 3e9 becomes 2147483647. The tests are negated so
// that NaN, which fails every comparison, returns the maximum and never reaches the cast.
std::int32_t wholeCoins(float price) {
  const double rounded = std::round(static_cast<double>(price));
  if (!(rounded < static_cast<double>(std::numeric_limits<std::int32_t>::max()))) {
    return std::numeric_limits<std::int32_t>::max();
  }
  if (!(rounded > static_cast<double>(std::numeric_limits<std::int32_t>::min()))) {
    return std::numeric_limits<std::int32_t>::min();
  }
  return static_cast<std::int32_t>(rounded);
}

}  // namespace


void StoreManager::start() {
  cash_ = prefs().getInt(PrefKeys::TotalCash, 0);
  TotalCash_ = static_cast<float>(cash_);
  refreshBalanceText();
  showHero();
  // Both defaults are written only when their key is absent, so an existing balance or selection
  // is kept. The balance was read above, so update picks up the first-run coins.
  if (!prefs().hasKey(PrefKeys::TotalCash)) prefs().setInt(PrefKeys::TotalCash, kFirstRunCash);
  if (!prefs().hasKey(PrefKeys::SelectedPlayer)) prefs().setInt(PrefKeys::SelectedPlayer, 0);
}

void StoreManager::update() {
  if (Index == 0) {
    // The first hero always looks owned.
    putPicture(buttonImage(btnBuy), NextImage);
    showImage(LockImage, false);
  }
  // A hero bought in another picker while this one was open shows as owned here too.
  if (isBuy && heroOwned(prefs(), Index)) showHero();
  // The text is set before the balance is read again, so a change saved elsewhere appears one
  // frame later.
  refreshBalanceText();
  cash_ = prefs().getInt(PrefKeys::TotalCash, 0);
  TotalCash_ = static_cast<float>(cash_);
}

void StoreManager::refreshBalanceText() {
  if (Text* t = TotalCash.get()) t->setText(std::to_string(cash_));
}

// Redraws the store for Index and brings isBuy in line with ownership. Call it after changing
// Index or buying a hero, or the button's face and its action can disagree.
void StoreManager::showHero() {
  // The old model is hidden before the new one is shown. When both indices are the same, as at the
  // start or with a single hero, the model therefore ends up visible.
  if (OldIndex >= 0 && static_cast<std::size_t>(OldIndex) < StoreElements.size()) {
    show(StoreElements[static_cast<std::size_t>(OldIndex)].Element_, false);
  }
  if (Text* t = NameText_.get()) t->setText("");
  if (Text* t = PriceText_.get()) t->setText("");
  // An index outside the list leaves the name and price blank and isBuy unchanged.
  if (Index < 0 || static_cast<std::size_t>(Index) >= StoreElements.size()) return;
  const StoreElementProperties_& hero = StoreElements[static_cast<std::size_t>(Index)];
  if (Text* t = NameText_.get()) t->setText(hero.Name_);
  if (Text* t = PriceText_.get()) t->setText(std::to_string(wholeCoins(hero.Price_)));
  putPicture(Attributes_, hero.Props);
  show(hero.Element_, true);

  // Owned here or in another picker; hero 0 always is, so its button never buys it again.
  if (heroOwned(prefs(), Index)) {
    putPicture(buttonImage(btnBuy), NextImage);
    showImage(LockImage, false);
    isBuy = false;
  } else {
    putPicture(buttonImage(btnBuy), BuyImage);
    showImage(LockImage, true);
    isBuy = true;
  }
}

void StoreManager::Next() {
  if (StoreElements.empty()) return;
  OldIndex = Index;
  // Wraps at the end: with six heroes, index 5 goes to 0. Previous does the reverse.
  Index = Index >= static_cast<int>(StoreElements.size()) - 1 ? 0 : Index + 1;
  showHero();
}

void StoreManager::Previous() {
  if (StoreElements.empty()) return;
  OldIndex = Index;
  Index = Index > 0 ? Index - 1 : static_cast<int>(StoreElements.size()) - 1;
  showHero();
}

// One button with two roles. While isBuy is set, a press buys the hero or reports too few coins
// and then returns; selecting an owned hero takes a further press.
void StoreManager::Buy() {
  if (Index < 0 || static_cast<std::size_t>(Index) >= StoreElements.size()) return;
  if (isBuy && heroOwned(prefs(), Index)) {
    showHero();  // bought meanwhile in another picker: never sold twice
    return;
  }
  if (isBuy) {
    const std::int32_t price = wholeCoins(StoreElements[static_cast<std::size_t>(Index)].Price_);
    // A balance equal to the price is enough. With 250 coins and a price of 100, cash_ becomes
    // 150.
    if (cash_ >= price) {
      cash_ = saturatingAdd(cash_, -price);
      TotalCash_ = static_cast<float>(cash_);
      refreshBalanceText();
      // The coins and the hero are one change: a crash keeps both or neither.
      prefs().setMany({{PrefKeys::TotalCash, cash_}, {PrefKeys::PlayerLock(Index), 1}});
      // Runs after the write, so that ownership is read from the updated saves and the button
      // turns from buying to selecting.
      showHero();
      ShowDialogue(kPurchased, false);
    } else {
      ShowDialogue(kNotEnoughCoins, false);
    }
    return;
  }
  // Ownership is checked again before the choice is saved, as isBuy being false does not prove it:
  // the flag starts out false.
  if (!heroOwned(prefs(), Index)) return;
  prefs().setInt(PrefKeys::SelectedPlayer, Index);
  MenuSystem* menu = gameState(*this).menuSystem.get();
  if (!menu) return;
  show(menu->LevelSelectionPanel, true);
  show(menu->StorePanel, false);
  show(menu->StoreElements, false);
}

void StoreManager::BackToMenu() {
  MenuSystem* menu = gameState(*this).menuSystem.get();
  if (!menu) return;
  // The menu's own way back to its main panel.
  std::string error;
  if (!menu->callOperation("MainMunuCalling", {}, error)) log().warning("store: back to the menu failed: " + error);
}

void StoreManager::AddCashWatchVideo() { ShowDialogue(kWatchToGetCash, false); }

// Shared by all payouts: adds to cash_ and saves the sum along with the caller's entries. The
// balance is appended last, so callers pass only their own records.
void StoreManager::reward(int amount, std::vector<PrefEntry> with) {
  cash_ = saturatingAdd(cash_, amount);
  TotalCash_ = static_cast<float>(cash_);
  // The coins go to the store in one write with whatever says they were paid.
  with.push_back({PrefKeys::TotalCash, cash_});
  prefs().setMany(with);
  refreshBalanceText();
}

void StoreManager::RewardForWatchVideo() { reward(kVideoCoins); }
void StoreManager::RewardForWatchVideo2() {
  reward(kVideoCoins2);
  notePaid(*this, "WatchVideoForCash", kVideoCoins2);
}

void StoreManager::DailyReward() { payDailyReward({}); }

void StoreManager::payDailyReward(std::vector<PrefEntry> with) {
  // The flag is stored as the text "false", not as a number or a boolean, so readers of this key
  // have to expect a string.
  with.push_back({PrefKeys::DailyReward, std::string("false")});
  reward(kDailyCoins, std::move(with));
}

void StoreManager::WatchVideoForCash() {
  AddCashWatchVideo();
  Ref<StoreManager> self(this);
  // The callback holds a reference and looks the store up again when the video ends, and it pays
  // only if the video was completed.
  advertising().ShowRewardedAd([self](bool completed, std::string) {
    if (StoreManager* s = self.get(); s && completed) s->RewardForWatchVideo2();
  });
}

void StoreManager::ShowDialogue(std::string msg, bool watchVideo) {
  (void)watchVideo;
  // A new message replaces the running one, so it gets its full time and the older one's
  // end cannot hide it early.
  stopSequences();
  startSequence(message(std::move(msg)));
}

// Takes the text by value, so the sequence owns its copy and does not depend on the caller's
// string.
Sequence StoreManager::message(std::string msg) {
  if (GameObject* panel = DialoguePanel_.get()) {
    panel->setActive(true);
    if (Text* t = panel->getComponentInChildren<Text>(true)) t->setText(msg);
  }
  co_await wait(kMessageSeconds);
  // The panel is looked up again after the wait; the pointer from before it is not reused.
  show(DialoguePanel_, false);
}

// Some registered names differ from the members: TotalCash_ is "_TotalCash", while "TotalCash" is
// the text that displays it. Swapping the two would bind the wrong field.
void StoreManager::describe(TypeBuilder<StoreManager>& t) {
  t.op("Next", &StoreManager::Next)
      .op("Previous", &StoreManager::Previous)
      .op("Buy", &StoreManager::Buy)
      .op("BackToMenu", &StoreManager::BackToMenu)
      .op("AddCashWatchVideo", &StoreManager::AddCashWatchVideo)
      .op("RewardForWatchVideo", &StoreManager::RewardForWatchVideo)
      .op("RewardForWatchVideo2", &StoreManager::RewardForWatchVideo2)
      .op("DailyReward", &StoreManager::DailyReward)
      .op("ShowDialogue", &StoreManager::ShowDialogue)
      .op("WatchVideoForCash", &StoreManager::WatchVideoForCash)
      .field("_TotalCash", &StoreManager::TotalCash_)
      .field("Index", &StoreManager::Index)
      .field("OldIndex", &StoreManager::OldIndex)
      .field("isBuy", &StoreManager::isBuy)
      .field("TotalCash", &StoreManager::TotalCash)
      .field("_NameText", &StoreManager::NameText_)
      .field("_PriceText", &StoreManager::PriceText_)
      .field("_Attributes", &StoreManager::Attributes_)
      .field("btnBuy", &StoreManager::btnBuy)
      .field("LockImage", &StoreManager::LockImage)
      .field("_DialoguePanel", &StoreManager::DialoguePanel_);
}

}  // namespace cb
