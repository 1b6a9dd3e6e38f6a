#pragma once
// Draws the house adverts. The service decides what shows and for how long; a presenter
// only puts it on screen and takes it off. The default draws nothing (headless runs).
#include <string>

namespace cb {

enum class AdKind { Interstitial, Rewarded, Banner };

const char* adKindName(AdKind kind);

struct AdCard {
  AdKind kind = AdKind::Interstitial;
  int request = 0;           // the request's number in the advert log
  double secondsLeft = 0.0;  // rewarded: video still to run; interstitial: until it closes itself, or 0
  bool rewardEarned = false;
  std::string network;
};

class AdPresenter {
 public:
  virtual ~AdPresenter() = default;
  virtual void showCard(const AdCard&) {}
  virtual void hideCard(const AdCard&) {}
  virtual void showBanner() {}
};

}  // namespace cb
