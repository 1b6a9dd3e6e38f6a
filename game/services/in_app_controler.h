#pragma once
// The reward buttons: the free-coins video, the share reward and the social pages' first
// visit.
#include <string>

#include "engine/core/component.h"
#include "game/saved_state/game_state.h"

namespace cb {

class InAppControler : public ComponentOf<InAppControler> {
 public:
  static constexpr const char* kTypeName = "InAppControler";


  static constexpr int kVideoCoins = 500;
  static constexpr int kShareCoins = 500;
  static constexpr int kSocialCoins = 1000;

  void awake() override { gameState(*this).inAppControler = this; }
  void start() override;

  void watchVideoToGet500Coins();
  void CompleteMethod(bool completed, std::string advertiser);
  void OnClickShareApp();
  void OnClickFaceBook();
  void OnClickTwitter();

  static void describe(TypeBuilder<InAppControler>& t);
};

}  // namespace cb
