#include "game/front_end/store_system.h"

#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/front_end/hero_ownership.h"
#include "game/front_end/menu_system.h"
#include "game/front_end/worn_marks.h"
#include "game/saved_state/pref_keys.h"
#include "game/saved_state/prefs.h"
#include "game/saved_state/saturating_add.h"
#include "game/services/reward_note.h"
#include "game/services/services.h"
#include "engine/platform/advertising_service.h"
#include "game/saved_state/game_state.h"

namespace cb {
namespace {

void setInteractable(const Ref<Button>& button, bool on) {
  if (Button* b = button.get()) b->interactable = on;
}

void setText(const Ref<Text>& text, std::string value) {
  if (Text* t = text.get()) t->setText(std::move(value));
}

std::string whole(float value) { return std::to_string(static_cast<long long>(value)); }

bool lockShown(const Cars& car) {
  const GameObject* lock = car.Lock.get();
  return lock && lock->activeSelf();
}

}  // namespace


Cars* StoreSystem::onShow() {
  if (SeclectedCarIndex < 0 || static_cast<std::size_t>(SeclectedCarIndex) >= myCars.size()) return nullptr;
  return &myCars[static_cast<std::size_t>(SeclectedCarIndex)];
}

void StoreSystem::start() {
  if (prefs().getInt(PrefKeys::UnlockCar, 0) == 1) {
    if (Cars* car = onShow()) show(car->Lock, false);
    setInteractable(buy, false);
  }
  prefs().setInt(PrefKeys::PurchasedCar(0), 1);  // the first hero is always owned
  TotalCash_ = static_cast<float>(prefs().getInt(PrefKeys::TotalCash, 0));
  showBalance();
}

void StoreSystem::update() {
  // A hero bought in another picker while this one was open shows as owned here too.
  if (const Cars* car = onShow(); car && lockShown(*car) && heroOwned(prefs(), SeclectedCarIndex)) {
    CarPurChaseCheck();
  }
  // The text trails the stored balance by one frame, as it was read last frame.
  showBalance();
  TotalCash_ = static_cast<float>(prefs().getInt(PrefKeys::TotalCash, 0));
}

void StoreSystem::showBalance() { setText(TotalCash, whole(TotalCash_)); }

void StoreSystem::Bike1() { SeclectedCarIndex = 0; SelectCar(0); }
void StoreSystem::Bike2() { SeclectedCarIndex = 1; SelectCar(1); }
void StoreSystem::Bike3() { SeclectedCarIndex = 2; SelectCar(2); }
void StoreSystem::Bike4() { SeclectedCarIndex = 3; SelectCar(3); }
void StoreSystem::Bike5() { SeclectedCarIndex = 4; SelectCar(4); }
void StoreSystem::Bike6() { SeclectedCarIndex = 5; SelectCar(5); }

void StoreSystem::NextCar() {
  if (myCars.empty()) return;
  carIndex = carIndex + 1 >= static_cast<int>(myCars.size()) ? 0 : carIndex + 1;
  SelectCar(carIndex);
}

void StoreSystem::PrevCar() {
  if (myCars.empty()) return;
  carIndex = carIndex - 1 < 0 ? static_cast<int>(myCars.size()) - 1 : carIndex - 1;
  SelectCar(carIndex);
}

void StoreSystem::SelectCar(int index) {
  SeclectedCarIndex = index;
  for (std::size_t i = 0; i < myCars.size(); ++i) {
    const bool chosen = static_cast<int>(i) == index;
    show(myCars[i].Car, chosen);
    show(myCars[i].CarProperties, chosen);
    // Only a hero the player owns becomes the one played: browsing a locked one and going
    // back must not hand it over for free.
    if (chosen && heroOwned(prefs(), index)) prefs().setInt(PrefKeys::SelectedPlayer, index);
  }
  // The model on the stand wears what is chosen now, not what it wore when last on show.
  dressOnShow(wornItem(prefs(), false), wornItem(prefs(), true));
  CarPurChaseCheck();
}

void StoreSystem::CarPurChaseCheck() {
  Cars* car = onShow();
  if (!car) return;
  const bool owned = heroOwned(prefs(), SeclectedCarIndex);
  // Every lock but the one of the hero on show goes: the marks sit at one place.
  for (Cars& other : myCars) {
    if (&other != car) show(other.Lock, false);
  }
  if (owned) {
    setInteractable(select, true);
    setInteractable(buy, false);
    setText(CarPrice, "Ready");
    show(car->Lock, false);
    if (prefs().getInt(PrefKeys::UnlockCar, 0) != 1) prefs().setInt(PrefKeys::UnlockCar, 1);
  } else {
    setInteractable(select, false);
    setInteractable(buy, true);
    setText(CarPrice, std::to_string(car->carPrice));
    show(car->Lock, true);
  }
}

void StoreSystem::PurchaseCar() {
  Cars* car = onShow();
  if (!car) return;
  if (heroOwned(prefs(), SeclectedCarIndex)) return;  // never sold twice
  const int price = car->carPrice;
  const int balance = prefs().getInt(PrefKeys::TotalCash, 0);
  if (balance < price) {
    show(notEnoughCash, true);
    cancelInvoke("HideNoEnoughCash");
    invoke("HideNoEnoughCash", kNoticeSeconds);
    return;
  }
  const int left = saturatingAdd(balance, -price);
  // The hero, its price and the choice of it are one change: a crash keeps all or none.
  prefs().setMany({{PrefKeys::PurchasedCar(SeclectedCarIndex), 1},
                   {PrefKeys::TotalCash, left},
                   {PrefKeys::SelectedPlayer, SeclectedCarIndex}});
  car->isPurchased = true;
  TotalCash_ = static_cast<float>(left);
  showBalance();
  CarPurChaseCheck();
}

void StoreSystem::SelectedCar() {
  // The select button only takes a hero the player owns; a call by name is held to that too.
  if (!onShow() || !heroOwned(prefs(), SeclectedCarIndex)) return;
  prefs().setMany({{PrefKeys::SelectedCar, SeclectedCarIndex}, {PrefKeys::SelectedPlayer, SeclectedCarIndex}});
  log().info("selected hero " + std::to_string(prefs().getInt(PrefKeys::SelectedCar, 0)));
  MenuSystem* menu = gameState(*this).menuSystem.get();
  if (!menu) return;
  show(menu->LevelSelectionPanel, true);
  show(menu->StorePanel, false);
  show(menu->MainCamera, true);
}

void StoreSystem::OnClickBack() {
  MenuSystem* menu = gameState(*this).menuSystem.get();
  if (!menu) return;
  show(menu->StorePanel, false);
  // The stand and its camera go with the store: the menu's own view comes back.
  show(menu->StoreElements, false);
  show(menu->MenuPanel, true);
  show(menu->MainCamera, true);
}

void StoreSystem::After_WatchVideo() {
  // The coins and their "paid" flag in one write.
  const int balance = saturatingAdd(prefs().getInt(PrefKeys::TotalCash, 0), kVideoCoins);
  prefs().setMany({{PrefKeys::coin, 1}, {PrefKeys::TotalCash, balance}});
  TotalCash_ = static_cast<float>(balance);
  showBalance();
  notePaid(*this, "WatchVideo", kVideoCoins);
}

void StoreSystem::WatchVideo() {
  Ref<StoreSystem> self(this);
  advertising().ShowRewardedAd([self](bool completed, std::string) {
    // The menu may have been left while the video played.
    if (StoreSystem* s = self.get(); s && completed) s->After_WatchVideo();
  });
}

void StoreSystem::HideNoEnoughCash() {
  show(notEnoughCash, false);
  cancelInvoke("HideNoEnoughCash");
}

void StoreSystem::wearGlasses(int k) {
  // The four keys in order 1..4, written as one.
  std::vector<PrefEntry> keys;
  for (int i = 1; i <= 4; ++i) keys.push_back({PrefKeys::Glass[i - 1], i == k ? 1 : 0});
  prefs().setMany(keys);
  dressOnShow(-1, k);
}

void StoreSystem::wearHat(int k) {
  std::vector<PrefEntry> keys;
  for (int i = 1; i <= 4; ++i) keys.push_back({PrefKeys::Hat[i - 1], i == k ? 1 : 0});
  prefs().setMany(keys);
  dressOnShow(k, -1);
}

void StoreSystem::dressOnShow(int hat, int glasses) {
  Cars* car = onShow();
  if (!car) return;
  if (glasses >= 0) {
    const auto shades = car->shades();
    for (int i = 1; i <= 4; ++i) show(shades[static_cast<std::size_t>(i - 1)], i == glasses);
  }
  if (hat >= 0) {
    show(car->OriginalHat, hat == 0);
    const auto hats = car->hats();
    for (int i = 1; i <= 4; ++i) show(hats[static_cast<std::size_t>(i - 1)], i == hat);
  }
}

void StoreSystem::OnClickOne() { wearGlasses(1); }
void StoreSystem::OnClickTwo() { wearGlasses(2); }
void StoreSystem::OnClickThree() { wearGlasses(3); }
void StoreSystem::OnClickFour() { wearGlasses(4); }
void StoreSystem::NoneGlass() { wearGlasses(0); }
void StoreSystem::OnClickHat1() { wearHat(1); }
void StoreSystem::OnClickHat2() { wearHat(2); }
void StoreSystem::OnClickHat3() { wearHat(3); }
void StoreSystem::OnClickHat4() { wearHat(4); }
void StoreSystem::NoneHat() { wearHat(0); }

void StoreSystem::OnReset() {
  NoneGlass();
  NoneHat();
}

void StoreSystem::describe(TypeBuilder<StoreSystem>& t) {
  t.op("Bike1", &StoreSystem::Bike1)
      .op("Bike2", &StoreSystem::Bike2)
      .op("Bike3", &StoreSystem::Bike3)
      .op("Bike4", &StoreSystem::Bike4)
      .op("Bike5", &StoreSystem::Bike5)
      .op("Bike6", &StoreSystem::Bike6)
      .op("NextCar", &StoreSystem::NextCar)
      .op("PrevCar", &StoreSystem::PrevCar)
      .op("SelectCar", &StoreSystem::SelectCar)
      .op("PurchaseCar", &StoreSystem::PurchaseCar)
      .op("SelectedCar", &StoreSystem::SelectedCar)
      .op("OnClickBack", &StoreSystem::OnClickBack)
      .op("After_WatchVideo", &StoreSystem::After_WatchVideo)
      .op("WatchVideo", &StoreSystem::WatchVideo)
      .op("HideNoEnoughCash", &StoreSystem::HideNoEnoughCash)
      .op("CarPurChaseCheck", &StoreSystem::CarPurChaseCheck)
      .op("OnClickOne", &StoreSystem::OnClickOne)
      .op("OnClickTwo", &StoreSystem::OnClickTwo)
      .op("OnClickThree", &StoreSystem::OnClickThree)
      .op("OnClickFour", &StoreSystem::OnClickFour)
      .op("NoneGlass", &StoreSystem::NoneGlass)
      .op("OnClickHat1", &StoreSystem::OnClickHat1)
      .op("OnClickHat2", &StoreSystem::OnClickHat2)
      .op("OnClickHat3", &StoreSystem::OnClickHat3)
      .op("OnClickHat4", &StoreSystem::OnClickHat4)
      .op("NoneHat", &StoreSystem::NoneHat)
      .op("OnReset", &StoreSystem::OnReset)
      .field("CarPrice", &StoreSystem::CarPrice)
      .field("SeclectedCarIndex", &StoreSystem::SeclectedCarIndex)
      .field("buy", &StoreSystem::buy)
      .field("select", &StoreSystem::select)
      .field("_TotalCash", &StoreSystem::TotalCash_)
      .field("TotalCash", &StoreSystem::TotalCash)
      .field("notEnoughCash", &StoreSystem::notEnoughCash)
      .field("carIndex", &StoreSystem::carIndex);
}

}  // namespace cb
