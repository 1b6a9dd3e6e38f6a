#pragma once
// The hero store of the store panel: one hero at a time with its name, price, attributes
// and model, browsed with next and previous (wrapping); a locked hero is bought with coins,
// an owned one selected, which stores "SelectedPlayer" and opens the level selection. Short
// messages show in a dialogue for 3 s. It creates the first-run balance and selection.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "game/saved_state/game_state.h"
#include "engine/prefs/preference_store.h"
#include "game/front_end/store_element_properties.h"

namespace cb {

class Button;
class Image;
class Text;

class StoreManager : public ComponentOf<StoreManager> {
 public:
  static constexpr const char* kTypeName = "StoreManager";
  static constexpr int kFirstRunCash = 100;
  static constexpr double kMessageSeconds = 3.0;
  static constexpr int kVideoCoins = 50;
  static constexpr int kVideoCoins2 = 300;
  static constexpr int kDailyCoins = 200;
  static constexpr const char* kPurchased = "Purchased!";
  static constexpr const char* kNotEnoughCoins = "Not Enough Coins!";
  static constexpr const char* kWatchToGetCash = "Watch to Get Cash";


  float TotalCash_ = 0.0f;
  int Index = 0;
  int OldIndex = 0;
  bool isBuy = false;
  Ref<Text> TotalCash;
  Ref<Text> NameText_;
  Ref<Text> PriceText_;
  Ref<Image> Attributes_;
  Ref<Button> btnBuy;
  Ref<Image> LockImage;
  Ref<Image> BuyImage;   // pictures: their looks are put on the button
  Ref<Image> NextImage;
  ObjectRef DialoguePanel_;
  std::vector<StoreElementProperties_> StoreElements;

  void awake() override { gameState(*this).storeManager = this; }
  void start() override;
  void update() override;

  void Next();
  void Previous();
  void Buy();
  void BackToMenu();
  void AddCashWatchVideo();
  void RewardForWatchVideo();
  void RewardForWatchVideo2();
  void DailyReward();
  // The daily reward, saved in one write with `with` (the offer's own record of the day).
  void payDailyReward(std::vector<PrefEntry> with);
  void ShowDialogue(std::string msg, bool watchVideo);
  // The free-coins button: a rewarded video that pays RewardForWatchVideo2 when watched to
  // the end.
  void WatchVideoForCash();

  static void describe(TypeBuilder<StoreManager>& t);

 private:
  void showHero();
  void reward(int amount, std::vector<PrefEntry> with = {});
  void refreshBalanceText();
  Sequence message(std::string msg);
  // Whole coins as last read from the saves. Kept beside the float display value so large
  // balances are not rounded away when the store writes them back.
  std::int32_t cash_ = 0;
};

}  // namespace cb
