#pragma once
// The showroom of the store panel: six heroes, one on the stand at a time, browsed with
// next and previous (wrapping) or six direct buttons; a locked hero is bought with coins,
// an owned one confirmed, which opens the level selection. An owned hero on show is written
// to "SelectedPlayer" at once. It also dresses the hero on show with hats and glasses.
#include <vector>

#include "engine/core/component.h"
#include "game/saved_state/game_state.h"
#include "game/front_end/cars.h"

namespace cb {

class Button;
class Text;

class StoreSystem : public ComponentOf<StoreSystem> {
 public:
  static constexpr const char* kTypeName = "StoreSystem";
  static constexpr int kVideoCoins = 500;
  // How long the not-enough-coins notice stays up after a purchase that fell short.
  static constexpr double kNoticeSeconds = 2.0;


  Ref<Text> CarPrice;
  std::vector<Cars> myCars;
  int SeclectedCarIndex = 0;
  Ref<Button> buy;
  Ref<Button> select;
  float TotalCash_ = 0.0f;
  Ref<Text> TotalCash;
  ObjectRef notEnoughCash;
  int carIndex = 0;

  void awake() override { gameState(*this).storeSystem = this; }
  void start() override;
  void update() override;

  void Bike1();
  void Bike2();
  void Bike3();
  void Bike4();
  void Bike5();
  void Bike6();
  void NextCar();
  void PrevCar();
  void SelectCar(int index);
  void PurchaseCar();
  void SelectedCar();
  void OnClickBack();
  void After_WatchVideo();
  void HideNoEnoughCash();
  void CarPurChaseCheck();
  // The video offer's button: a rewarded video, paid through After_WatchVideo when it was
  // watched to the end.
  void WatchVideo();

  // Glasses and hats on the hero on show, stored for every hero and level.
  void OnClickOne();
  void OnClickTwo();
  void OnClickThree();
  void OnClickFour();
  void NoneGlass();
  void OnClickHat1();
  void OnClickHat2();
  void OnClickHat3();
  void OnClickHat4();
  void NoneHat();
  void OnReset();

  static void describe(TypeBuilder<StoreSystem>& t);

 private:
  Cars* onShow();
  void showBalance();
  void wearGlasses(int k);  // 0: none
  void wearHat(int k);      // 0: the hero's own headgear
  // Dresses the model on show without storing anything; -1 leaves that group as it is.
  void dressOnShow(int hat, int glasses);
};

}  // namespace cb
