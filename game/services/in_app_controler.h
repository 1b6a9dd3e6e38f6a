#pragma once
// The reward buttons: the free-coins video, the share reward and the social pages' first
// visit.
#include <string>

#include "engine/core/component.h"

namespace cb {

class InAppControler : public ComponentOf<InAppControler> {
 public:
  static constexpr const char* kTypeName = "InAppControler";

  static Ref<InAppControler> instance;

  static constexpr int kVideoCoins = 500;
  static constexpr int kShareCoins = 500;
  static constexpr int kSocialCoins = 1000;

  void awake() override { instance = this; }
  void start() override;

  void watchVideoToGet500Coins();
  void CompleteMethod(bool completed, std::string advertiser);
  void OnClickShareApp();
  void OnClickFaceBook();
  void OnClickTwitter();

  static void describe(TypeBuilder<InAppControler>& t);
};

}  // namespace cb
