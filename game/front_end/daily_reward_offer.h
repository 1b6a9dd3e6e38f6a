#pragma once
// The hero store's daily reward: its button shows once per calendar day, and a press pays
// the store's daily reward and puts the button away until tomorrow.
#include "engine/core/component.h"

namespace cb {

class StoreManager;

class DailyRewardOffer : public ComponentOf<DailyRewardOffer> {
 public:
  static constexpr const char* kTypeName = "DailyRewardOffer";

  Ref<StoreManager> store;
  ObjectRef offer;  // the button

  void start() override;
  void Claim();

  bool offeredToday() const;

  static void describe(TypeBuilder<DailyRewardOffer>& t);
};

}  // namespace cb
