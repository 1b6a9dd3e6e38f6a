#pragma once
// The game's adverts: its own house adverts, shown as cards (an interstitial with a close
// button, a rewarded "video" that counts down real time). The service holds what is
// showing and for how long; an AdPresenter draws it.
//
// Rules it keeps:
//  - nothing shows before StartService;
//  - interstitials are capped: none in the first interstitialQuietStartSeconds of the run,
//    none while the game's own hold says so (a fresh install not yet played), and at most
//    one per interstitialMinGapSeconds counted from the close of the last one, because the
//    game asks at every screen change and twice within a few seconds on some paths; a
//    refused request is logged and listed in records();
//  - a rewarded request is answered exactly once, at an end of frame (never inside the call
//    that asked), completed only when the video ran to its end. Network reports of "reward
//    earned" and "closed" may come in either order and from any thread: the answer is given
//    at the end of the frame in which "closed" arrived, counting an "earned" that came with
//    it. An "earned" after the answer is ignored;
//  - answers are never given after the service is gone or reset() dropped them. The service
//    cannot know whether the requester is still there: a callback must check its own
//    references (a Ref<> to the component that asked) before using them.
#include <filesystem>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/ad_mode.h"
#include "engine/platform/ad_presenter.h"
#include "engine/platform/consent_store.h"
#include "engine/platform/frame_ticker.h"
#include "engine/platform/real_clock.h"

namespace cb {

class Engine;
class LogBook;

struct AdSettings;

struct AdvertisingOptions {
  AdMode mode = AdMode::Interactive;
  double interstitialMinGapSeconds = 180.0;
  double interstitialQuietStartSeconds = 60.0;
  double rewardedVideoSeconds = 5.0;
  std::string network = "house";

  // From the settings' ads.*; an unknown mode is logged and interactive is used.
  static AdvertisingOptions fromSettings(const AdSettings& ads);
};

// One request, as ads.log lists it.
struct AdRecord {
  int request = 0;
  AdKind kind = AdKind::Interstitial;
  double time = 0.0;  // real seconds since the service was made
  bool shown = false;
  std::string why;                 // why it was refused, or dropped
  std::optional<bool> completed;   // rewarded, once answered
};

class AdvertisingService {
 public:
  using RewardCallback = std::function<void(bool completed, std::string network)>;

  // The adverts of one engine: its clock times them and its ends of frame answer them. With
  // no consent store, the answer is kept in memory (headless runs, tests). Without options,
  // they come from the engine's settings.
  explicit AdvertisingService(Engine& engine);
  AdvertisingService(Engine& engine, AdvertisingOptions options, std::unique_ptr<ConsentStore> consent = nullptr);
  // Keeps consent in <dataFolder>/ads_consent, or in memory without a folder.
  AdvertisingService(Engine& engine, AdvertisingOptions options, const std::optional<std::filesystem::path>& dataFolder);
  // The engine's service: the one it was given (Engine::setService), else one from the settings.
  static AdvertisingService& of(Engine& engine);
  ~AdvertisingService();
  AdvertisingService(const AdvertisingService&) = delete;
  AdvertisingService& operator=(const AdvertisingService&) = delete;

  // The calls the game makes.
  bool HasConsentAnswer();  // answered in this or an earlier run
  void SetConsent(bool granted);
  void StartService();
  void ShowFullScreenAd();
  void ShowRewardedAd(RewardCallback callback);
  void ShowTopBanner();

  // The card on screen and the player's close button.
  std::optional<AdCard> currentCard() const;
  bool closeCard();  // false when nothing was showing
  bool bannerShowing() const { return banner_; }

  // What an advert network reports about a rewarded request; safe from any thread.
  void reportRewardEarned(int request);
  void reportClosed(int request);

  AdMode mode() const { return options_.mode; }
  void setMode(AdMode mode);
  bool setMode(std::string_view name);  // unknown: logged, the mode stays
  bool started() const { return started_; }
  std::optional<bool> consent();
  const std::vector<AdRecord>& records() const { return records_; }
  std::size_t pendingRewards() const { return pending_.size(); }

  void setPresenter(std::unique_ptr<AdPresenter> presenter);

  // The game's own reason to hold interstitials back for now, asked at each request: empty
  // lets it through (and so does having no hold).
  using InterstitialHold = std::function<std::string()>;
  void setInterstitialHold(InterstitialHold hold) { interstitialHold_ = std::move(hold); }

  // Drops every unanswered rewarded request (their callbacks never run) and the open card.
  void reset();

 private:
  struct Pending {
    int request = 0;
    RewardCallback callback;
    bool earned = false;
    bool closed = false;
  };
  struct OpenCard {
    AdCard card;
    std::optional<double> earnAt;   // when the video has run to its end
    std::optional<double> closeAt;  // when the card closes by itself
  };
  struct Event {
    int request = 0;
    bool closed = false;  // else: reward earned
  };

  void tick();
  void advanceCard(double now);
  void applyEvents();
  void answerClosed();
  int newRecord(AdKind kind, double now);
  void refuse(int request, std::string why);
  void showCard(OpenCard card);
  void hideCard();
  std::string interstitialRefusal(double now) const;
  std::string commonRefusal() const;
  AdRecord* record(int request);
  Pending* pending(int request);

  LogBook& log_;
  AdvertisingOptions options_;
  std::unique_ptr<ConsentStore> consent_;
  std::unique_ptr<AdPresenter> presenter_;
  InterstitialHold interstitialHold_;
  mutable RealClock clock_;
  bool started_ = false;
  bool banner_ = false;
  std::optional<double> lastInterstitialAt_;
  std::optional<OpenCard> card_;
  std::vector<Pending> pending_;
  std::vector<AdRecord> records_;
  std::mutex inboxMutex_;
  std::vector<Event> inbox_;
  // Moves on when answers are dropped, so a callback that resets the service stops the rest.
  std::shared_ptr<std::uint64_t> epoch_ = std::make_shared<std::uint64_t>(0);
  FrameTicker ticker_;  // last: it stops before anything it reads goes
};

}  // namespace cb
