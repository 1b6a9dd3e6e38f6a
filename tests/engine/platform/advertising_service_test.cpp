/*
 * Checks when the advertising service shows, refuses, closes and answers advert requests, using
 * engine time that the tests move by hand. A typical test starts a service, makes requests,
 * advances seconds or frames, then reads the open card, the request records and the collected
 * answers. Reward answers are expected on a later frame and not inside the request or the close,
 * so a frame has to run before answers are compared. Parameterised suites repeat this for orders
 * of network reports and for the automatic modes.
 */
#include "engine/platform/advertising_service.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "tests/engine/core/test_fixture.h"
#include "tests/engine/resources/temp_folder.h"

namespace cb::test {
namespace {

// The defaulted comparison lets a whole list of answers be compared in one check, which covers the
// count, the result and the network together. A second answer therefore fails the test as surely
// as a wrong one.
struct Answer {
  bool completed;
  std::string network;
  bool operator==(const Answer&) const = default;
};

// One answer from the house network.
std::vector<Answer> once(bool completed) { return {Answer{completed, "house"}}; }

class AdvertisingTest : public EngineTest {
 protected:
  static AdvertisingOptions options(AdMode mode) {
    AdvertisingOptions o;
    o.mode = mode;
    return o;
  }
  // A started service past the quiet first minute, so caps do not get in the way.
  std::unique_ptr<AdvertisingService> running(AdMode mode = AdMode::Interactive) {
    auto ads = std::make_unique<AdvertisingService>(engine, options(mode));
    ads->StartService();
    seconds(61.0);
    return ads;
  }
  // The callback holds this, so it must not be called after the fixture is gone. The services it
  // is given to are locals of the test body and end before that.
  AdvertisingService::RewardCallback collect() {
    return [this](bool completed, std::string network) { answers.push_back({completed, std::move(network)}); };
  }
  // Needs at least one earlier request, since back() on an empty list is undefined.
  std::string lastWhy(const AdvertisingService& ads) const { return ads.records().back().why; }

  std::vector<Answer> answers;
};

TEST_F(AdvertisingTest, ConsentSurvivesARestartOverTheSameDataFolder) {
  TempFolder data;
  {
    // The inner scope destroys the first service before the second is built, so the answer can
    // only travel through the data folder.
    AdvertisingService first(engine, options(AdMode::Interactive), data.path());
    EXPECT_FALSE(first.HasConsentAnswer());
    // A denial is the telling case: it shows that having an answer is kept apart from what the
    // answer says.
    first.SetConsent(false);
    EXPECT_TRUE(first.HasConsentAnswer());
  }
  AdvertisingService second(engine, options(AdMode::Interactive), data.path());
  EXPECT_TRUE(second.HasConsentAnswer());
  EXPECT_EQ(second.consent(), false);
  // Its own file: the game's preferences never hold it.
  EXPECT_TRUE(std::filesystem::exists(data.path() / kConsentFileName));
  EXPECT_TRUE(engine.prefs().entries().empty());
}

TEST_F(AdvertisingTest, NothingShowsBeforeStartService) {
  AdvertisingService ads(engine, options(AdMode::Complete));
  // Well past the quiet first minute, so the refusals below can only come from the missing start.
  seconds(120.0);
  ads.ShowFullScreenAd();
  ads.ShowTopBanner();
  ads.ShowRewardedAd(collect());
  EXPECT_FALSE(ads.currentCard());
  EXPECT_FALSE(ads.bannerShowing());
  EXPECT_TRUE(answers.empty());
  // A refused rewarded request is still answered, with false, so its caller is not left waiting.
  frames(1);
  EXPECT_EQ(answers, once(false));
  ASSERT_EQ(ads.records().size(), 3u);
  for (const AdRecord& r : ads.records()) {
    EXPECT_FALSE(r.shown);
    EXPECT_EQ(r.why, "the service is not started");
  }
}

TEST_F(AdvertisingTest, NoInterstitialInTheFirstMinute) {
  AdvertisingService ads(engine, options(AdMode::Interactive));
  ads.StartService();
  for (const double at : {0.0, 30.0, 59.5}) {
    // at is a moment on the engine clock, not a step, so only the remainder is advanced: from 30.0
    // to 59.5 that is 29.5 s.
    seconds(at - engine.time().unscaledTime());
    ads.ShowFullScreenAd();
    EXPECT_FALSE(ads.currentCard()) << "at " << at << " s";
  }
  EXPECT_EQ(engine.log().countContaining("refused: quiet start"), 3u);
  // 59.5 + 1.0 gives 60.5 s, just past the quiet minute.
  seconds(1.0);
  ads.ShowFullScreenAd();
  ASSERT_TRUE(ads.currentCard());
  EXPECT_EQ(ads.currentCard()->kind, AdKind::Interstitial);
}

// At most one interstitial per three minutes of play, counted from the last one's close: a
// card left up for a while is no play time.
TEST_F(AdvertisingTest, OneInterstitialPerThreeMinutesFromTheLastOnesClose) {
  auto ads = running();
  ads->ShowFullScreenAd();
  // If the wait were counted from the showing, the refusal below would report 103 s and not 3.0 s.
  seconds(100.0);  // the card stays up
  ASSERT_TRUE(ads->closeCard());
  seconds(3.0);
  ads->ShowFullScreenAd();
  EXPECT_FALSE(ads->currentCard());
  EXPECT_EQ(lastWhy(*ads), "too soon: 3.0 s since the last, 180.0 s needed");
  // 3.0 + 176.5 gives 179.5 s since the close, half a second short; the next step makes it 180.5
  // s.
  seconds(176.5);
  ads->ShowFullScreenAd();
  EXPECT_FALSE(ads->currentCard());
  seconds(1.0);
  ads->ShowFullScreenAd();
  EXPECT_TRUE(ads->currentCard());
  // Refusals are recorded too, but they do not restart the wait: the last request comes one second
  // after a refusal and still shows.
  std::vector<bool> shown;
  for (const AdRecord& r : ads->records()) shown.push_back(r.shown);
  EXPECT_EQ(shown, (std::vector<bool>{true, false, false, true}));
}

// The game's own hold is asked at each interstitial request, after the service's caps; its
// reason is what the refusal says. Rewarded videos and the banner do not wait for it.
TEST_F(AdvertisingTest, TheGamesHoldKeepsInterstitialsBackWhileItGivesAReason) {
  auto ads = running();
  std::string reason = "not yet";
  ads->setInterstitialHold([&reason] { return reason; });
  ads->ShowFullScreenAd();
  EXPECT_FALSE(ads->currentCard());
  EXPECT_EQ(lastWhy(*ads), "not yet");
  ads->ShowTopBanner();
  EXPECT_TRUE(ads->bannerShowing());
  ads->ShowRewardedAd(collect());
  ASSERT_TRUE(ads->currentCard());
  EXPECT_EQ(ads->currentCard()->kind, AdKind::Rewarded);
  ASSERT_TRUE(ads->closeCard());
  frames(1);
  // The hold reads this string by reference, so emptying it lifts the hold without setting a new
  // one. The interstitial then shows one frame after the rewarded card closed, so that close does
  // not start the three-minute wait.
  reason.clear();
  ads->ShowFullScreenAd();
  ASSERT_TRUE(ads->currentCard());
  EXPECT_EQ(ads->currentCard()->kind, AdKind::Interstitial);
}

TEST_F(AdvertisingTest, InteractiveRewardedCountsDownAndWaitsForTheClose) {
  auto ads = running();
  ads->ShowRewardedAd(collect());
  ASSERT_TRUE(ads->currentCard());
  EXPECT_EQ(ads->currentCard()->kind, AdKind::Rewarded);
  EXPECT_NEAR(ads->currentCard()->secondsLeft, 5.0, 1e-9);
  seconds(2.0);
  EXPECT_NEAR(ads->currentCard()->secondsLeft, 3.0, 1e-6);
  // Twelve seconds in all, past the five of the countdown. In interactive mode its end earns the
  // reward but neither closes the card nor answers.
  seconds(10.0);
  ASSERT_TRUE(ads->currentCard()) << "the card waits for the player";
  EXPECT_TRUE(ads->currentCard()->rewardEarned);
  EXPECT_TRUE(answers.empty());
  ads->closeCard();
  EXPECT_TRUE(answers.empty()) << "answered inside closeCard";
  frames(1);
  EXPECT_EQ(answers, once(true));
  EXPECT_EQ(ads->records().back().completed, true);
}

TEST_F(AdvertisingTest, ClosedEarlyIsNotCompleted) {
  auto ads = running();
  ads->ShowRewardedAd(collect());
  // A tenth of a second short of the countdown. The five seconds after the close would reveal a
  // countdown that ran on and still earned the reward.
  seconds(4.9);
  ads->closeCard();
  seconds(5.0);
  EXPECT_EQ(answers, once(false));
}

// One order of network reports, with the single answer it must lead to in completed. The name
// becomes part of the test's name.
struct EventOrder {
  const char* name;
  std::vector<const char*> events;  // "earned", "closed", "frame"
  bool completed;
};
// Makes gtest print the case by name instead of dumping its bytes.
void PrintTo(const EventOrder& c, std::ostream* os) { *os << c.name; }


class RewardEventOrder : public AdvertisingTest, public ::testing::WithParamInterface<EventOrder> {};

// Networks report "reward earned" and "closed" in either order, sometimes a frame apart.
TEST_P(RewardEventOrder, AnswersExactlyOnce) {
  auto ads = running();
  ads->ShowRewardedAd(collect());
  // Taken while the card is open, because reports made after the close still need the number.
  const int request = ads->currentCard()->request;
  for (const std::string e : GetParam().events) {
    if (e == "earned") ads->reportRewardEarned(request);
    if (e == "closed") ads->reportClosed(request);
    if (e == "frame") frames(1);
  }
  // Spare frames, so that a late or second answer would show up in the list.
  frames(3);
  EXPECT_EQ(answers, once(GetParam().completed));
  EXPECT_FALSE(ads->currentCard());
  EXPECT_EQ(ads->pendingRewards(), 0u);
}

// The frame after the close settles the answer. A reward reported after the close but in the same
// frame still counts; with a frame in between, false has already gone out and the late reward
// changes nothing. Repeated reports add no answers.
INSTANTIATE_TEST_SUITE_P(
    Orders, RewardEventOrder,
    ::testing::Values(EventOrder{"earned_then_closed", {"earned", "closed"}, true},
                      EventOrder{"closed_then_earned_same_frame", {"closed", "earned"}, true},
                      EventOrder{"earned_frame_closed", {"earned", "frame", "closed"}, true},
                      EventOrder{"closed_frame_earned", {"closed", "frame", "earned"}, false},
                      EventOrder{"closed_twice", {"closed", "closed", "frame", "closed"}, false},
                      EventOrder{"earned_twice_then_closed", {"earned", "earned", "closed"}, true}),
    [](const auto& info) { return std::string(info.param.name); });

// wait is the moment the answer is due; the test looks 0.1 s before it and 0.1 s after it.
struct ModeCase {
  const char* name;
  AdMode mode;
  double wait;      // seconds after the request
  bool cardShown;   // did a card show at all
  bool completed;
};
void PrintTo(const ModeCase& c, std::ostream* os) { *os << c.name; }


class RewardedMode : public AdvertisingTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(RewardedMode, AnswersOnceWithoutThePlayer) {
  const ModeCase& c = GetParam();
  auto ads = running(c.mode);
  ads->ShowRewardedAd(collect());
  EXPECT_EQ(static_cast<bool>(ads->currentCard()), c.cardShown);
  // For complete this checks at 4.9 s and then at 5.1 s. For none the first step comes to 0 s,
  // which checks that the answer is not given inside the request.
  seconds(c.wait - 0.1);
  EXPECT_TRUE(answers.empty());
  seconds(0.2);
  EXPECT_EQ(answers, once(c.completed));
  EXPECT_FALSE(ads->currentCard());
  seconds(10.0);
  EXPECT_EQ(answers.size(), 1u);
}

// complete runs the full countdown, skip closes before the reward is earned, and none shows no
// card yet still answers false.
INSTANTIATE_TEST_SUITE_P(Modes, RewardedMode,
                         ::testing::Values(ModeCase{"complete", AdMode::Complete, 5.0, true, true},
                                           ModeCase{"skip", AdMode::Skip, 1.0, true, false},
                                           ModeCase{"none", AdMode::None, 0.1, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdvertisingTest, InterstitialModes) {
  struct Case {
    AdMode mode;
    std::optional<double> closesAfter;  // nothing: stays (interactive) or never shows (none)
    bool shows;
  };
  for (const Case c : {Case{AdMode::Interactive, std::nullopt, true}, Case{AdMode::Complete, 2.0, true},
                       Case{AdMode::Skip, 1.0, true}, Case{AdMode::None, std::nullopt, false}}) {
    // Each mode gets a new service, so the wait after one case's interstitial cannot refuse the
    // next one.
    auto ads = running(c.mode);
    ads->ShowFullScreenAd();
    EXPECT_EQ(static_cast<bool>(ads->currentCard()), c.shows) << adModeName(c.mode);
    if (c.closesAfter) {
      seconds(*c.closesAfter - 0.1);
      EXPECT_TRUE(ads->currentCard()) << adModeName(c.mode);
      seconds(0.2);
    } else {
      // No close is due here: an interactive card must still be up after a minute, and none must
      // still have no card.
      seconds(60.0);
    }
    EXPECT_EQ(static_cast<bool>(ads->currentCard()), c.shows && !c.closesAfter) << adModeName(c.mode);
  }
}

TEST_F(AdvertisingTest, UnknownModeIsLoggedAndTheOldOneStays) {
  // Starts from a mode other than the fixture's default, so falling back to Interactive would be
  // noticed.
  auto ads = running(AdMode::Complete);
  EXPECT_FALSE(ads->setMode("sometimes"));
  EXPECT_EQ(ads->mode(), AdMode::Complete);
  EXPECT_EQ(engine.log().countContaining("unknown mode \"sometimes\""), 1u);
  EXPECT_TRUE(ads->setMode("skip"));
  EXPECT_EQ(ads->mode(), AdMode::Skip);
}

TEST_F(AdvertisingTest, SecondRequestWhileACardShowsIsRefusedAndStillAnswered) {
  auto ads = running();
  ads->ShowRewardedAd(collect());
  ads->ShowRewardedAd(collect());
  ads->ShowFullScreenAd();
  EXPECT_EQ(ads->records()[1].why, "another advert is showing");
  EXPECT_EQ(ads->records()[2].why, "another advert is showing");
  // The one answer belongs to the refused second request; the first still waits for its card to
  // close.
  frames(1);
  EXPECT_EQ(answers, once(false));
  EXPECT_EQ(ads->currentCard()->request, 1);
}

TEST_F(AdvertisingTest, NoAnswerAfterTheServiceIsGoneOrReset) {
  {
    auto ads = running();
    ads->ShowRewardedAd(collect());
    ads->closeCard();
  }
  // The service was destroyed with an answer still due, so these frames must not deliver it.
  frames(2);
  auto ads = running();
  ads->ShowRewardedAd(collect());
  ads->closeCard();
  // This is the service's own reset, not the pointer's: the object lives on, but the answer that
  // was due is dropped.
  ads->reset();
  frames(2);
  EXPECT_TRUE(answers.empty());
  EXPECT_FALSE(ads->currentCard());
}

TEST_F(AdvertisingTest, CallbackThatEndsTheServiceStopsTheOtherAnswers) {
  auto ads = running();
  int calls = 0;
  auto endIt = [&](bool, std::string) {
    ++calls;
    // Here reset belongs to the unique_ptr and destroys the service from within its own callback.
    // The service must not touch its members after such a call, nor go on to the other answer due.
    ads.reset();
  };
  ads->ShowRewardedAd(endIt);  // shows
  ads->ShowRewardedAd(endIt);  // refused: due the same frame as the first
  ads->closeCard();
  frames(2);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(ads, nullptr);
}

TEST_F(AdvertisingTest, PresenterIsToldWhatToShowAndHide) {
  struct Recorder : AdPresenter {
    // Points to a list owned by the test, since the recorder itself is handed over to the service.
    std::vector<std::string>* seen;
    explicit Recorder(std::vector<std::string>* s) : seen(s) {}
    void showCard(const AdCard& c) override { seen->push_back(std::string("show ") + adKindName(c.kind)); }
    void hideCard(const AdCard& c) override { seen->push_back(std::string("hide ") + adKindName(c.kind)); }
    void showBanner() override { seen->push_back("banner"); }
  };
  // Declared before the service so that it outlives the recorder writing to it.
  std::vector<std::string> seen;
  auto ads = running(AdMode::Complete);
  ads->setPresenter(std::make_unique<Recorder>(&seen));
  ads->ShowTopBanner();
  ads->ShowTopBanner();  // already showing: nothing more
  ads->ShowFullScreenAd();
  // Complete mode closes an interstitial after 2 s. The card has to be gone by now, or the
  // rewarded request would be refused.
  seconds(3.0);
  ads->ShowRewardedAd(collect());
  seconds(6.0);
  EXPECT_EQ(seen, (std::vector<std::string>{"banner", "show interstitial", "hide interstitial", "show rewarded",
                                            "hide rewarded"}));
}

}  // namespace
}  // namespace cb::test
