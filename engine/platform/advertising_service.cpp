/*
 * Decides whether an advert request may show, runs the open card against the engine's clock and
 * answers rewarded requests through their callbacks. Each request gets a numbered record that
 * keeps its outcome. Earned rewards and closings go into a mutex-guarded inbox instead of taking
 * effect at once. At the end of a frame tick() advances the card, applies the inbox and answers
 * closed requests, in that order, so callbacks never run inside ShowRewardedAd. One card can be
 * open at a time; the banner is tracked apart from it.
 */
#include "engine/platform/advertising_service.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "engine/runtime/engine.h"
#include "engine/core/log.h"
#include "engine/platform/settings.h"

namespace cb {
namespace {

// In "complete" an interstitial closes itself after this long; in "skip" every card does.
constexpr double kCompleteInterstitialSeconds = 2.0;
constexpr double kSkipAfterSeconds = 1.0;

// Keeps one decimal, so 12.34 becomes "12.3 s"; snprintf cuts off anything that would not fit the
// buffer.
std::string seconds(double s) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f s", s);
  return buf;
}

std::string label(AdKind kind, int request) { return std::string(adKindName(kind)) + " #" + std::to_string(request); }

}  // namespace

const char* adKindName(AdKind kind) {
  switch (kind) {
    case AdKind::Interstitial: return "interstitial";
    case AdKind::Rewarded: return "rewarded";
    case AdKind::Banner: return "banner";
  }
  return "interstitial";
}

// An unknown mode name is reported and leaves the default mode in place; the other settings are
// still taken.
AdvertisingOptions AdvertisingOptions::fromSettings(const AdSettings& ads) {
  AdvertisingOptions o;
  if (auto mode = adModeFromName(ads.mode)) {
    o.mode = *mode;
  } else {
    Log::warning("Advertising: unknown ads.mode \"" + ads.mode + "\" in settings (known: " + adModeNames() +
                 "); using interactive");
  }
  o.interstitialMinGapSeconds = ads.interstitialMinGapSeconds;
  o.interstitialQuietStartSeconds = ads.interstitialQuietStartSeconds;
  o.rewardedVideoSeconds = ads.rewardedVideoSeconds;
  o.network = ads.network;
  return o;
}

AdvertisingService::AdvertisingService(Engine& engine)
    : AdvertisingService(engine, AdvertisingOptions::fromSettings(Settings::of(engine).get().ads)) {}

// A null consent store is replaced and the presenter starts as the base class that draws nothing,
// so later code uses both without null checks.
AdvertisingService::AdvertisingService(Engine& engine, AdvertisingOptions options, std::unique_ptr<ConsentStore> consent)
    : log_(engine.log()),
      options_(std::move(options)),
      consent_(consent ? std::move(consent) : std::make_unique<MemoryConsentStore>()),
      presenter_(std::make_unique<AdPresenter>()),
      clock_(engine.time()),
      ticker_(engine, [this] { tick(); }) {}

AdvertisingService::AdvertisingService(Engine& engine, AdvertisingOptions options,
                                       const std::optional<std::filesystem::path>& dataFolder)
    : AdvertisingService(engine, std::move(options), makeConsentStore(dataFolder)) {}

AdvertisingService& AdvertisingService::of(Engine& engine) { return engine.service<AdvertisingService>(); }

// Tells an answerClosed() still on the stack that the service is gone, so it makes no further
// callbacks.
AdvertisingService::~AdvertisingService() { ++*epoch_; }

// ---- consent -----------------------------------------------------------------------------

bool AdvertisingService::HasConsentAnswer() { return consent_->load().has_value(); }

std::optional<bool> AdvertisingService::consent() { return consent_->load(); }

void AdvertisingService::SetConsent(bool granted) {
  consent_->save(granted);
  log_.info(std::string("Advertising: consent ") + (granted ? "granted" : "denied"));
}

void AdvertisingService::StartService() {
  if (started_) return;
  started_ = true;
  log_.info(std::string("Advertising: service started (mode ") + adModeName(options_.mode) + ")");
}

// ---- requests ----------------------------------------------------------------------------

int AdvertisingService::newRecord(AdKind kind, double now) {
  AdRecord r;
  // Numbers start at 1 and follow the position in records_: request 3 sits at index 2. record()
  // depends on this, so records must not be removed or reordered.
  r.request = static_cast<int>(records_.size()) + 1;
  r.kind = kind;
  r.time = now;
  records_.push_back(r);
  return r.request;
}

AdRecord* AdvertisingService::record(int request) {
  if (request < 1 || request > static_cast<int>(records_.size())) return nullptr;
  return &records_[static_cast<std::size_t>(request - 1)];
}

// Null once a request has been answered or dropped, which is how applyEvents() recognises a late
// reward.
AdvertisingService::Pending* AdvertisingService::pending(int request) {
  auto it = std::find_if(pending_.begin(), pending_.end(), [&](const Pending& p) { return p.request == request; });
  return it == pending_.end() ? nullptr : &*it;
}

void AdvertisingService::refuse(int request, std::string why) {
  AdRecord* r = record(request);
  if (!r) return;
  // Logged before the move below takes the text out of `why`.
  log_.info("Advertising: " + label(r->kind, request) + " refused: " + why);
  r->shown = false;
  r->why = std::move(why);
}

// An empty string means no objection; otherwise the first reason found is the one reported.
std::string AdvertisingService::commonRefusal() const {
  if (!started_) return "the service is not started";
  if (options_.mode == AdMode::None) return "mode none: no adverts are available";
  if (card_) return "another advert is showing";
  return {};
}

std::string AdvertisingService::interstitialRefusal(double now) const {
  if (std::string why = commonRefusal(); !why.empty()) return why;
  if (now < options_.interstitialQuietStartSeconds) {
    return "quiet start: " + seconds(now) + " into the run, none before " + seconds(options_.interstitialQuietStartSeconds);
  }
  // With a gap of 60 s and the last interstitial at 100, a request at 130 is refused as 30.0 s
  // since the last, while one at 160 passes.
  if (lastInterstitialAt_ && now - *lastInterstitialAt_ < options_.interstitialMinGapSeconds) {
    return "too soon: " + seconds(now - *lastInterstitialAt_) + " since the last, " +
           seconds(options_.interstitialMinGapSeconds) + " needed";
  }
  // Asked last, once the built-in rules have passed; an empty answer lets the advert through.
  if (interstitialHold_) return interstitialHold_();
  return {};
}

void AdvertisingService::ShowFullScreenAd() {
  const double now = clock_.now();
  // Recorded before the checks, so a refused request leaves a trace too.
  const int id = newRecord(AdKind::Interstitial, now);
  if (std::string why = interstitialRefusal(now); !why.empty()) {
    refuse(id, std::move(why));
    return;
  }
  // Counts from the showing for now; hideCard() moves it to the moment the card goes away.
  lastInterstitialAt_ = now;
  OpenCard open;
  open.card.kind = AdKind::Interstitial;
  open.card.request = id;
  open.card.network = options_.network;
  // In interactive mode closeAt stays unset, so time alone does not close the card.
  if (options_.mode == AdMode::Complete) open.closeAt = now + kCompleteInterstitialSeconds;
  if (options_.mode == AdMode::Skip) open.closeAt = now + kSkipAfterSeconds;
  showCard(std::move(open));
}

void AdvertisingService::ShowRewardedAd(RewardCallback callback) {
  const double now = clock_.now();
  const int id = newRecord(AdKind::Rewarded, now);
  // Queued before the checks, because a refused request still owes its caller an answer.
  pending_.push_back({id, std::move(callback), false, false});
  if (std::string why = commonRefusal(); !why.empty()) {
    refuse(id, std::move(why));
    // Still answered, and still not from inside this call: at the next end of frame.
    pending_.back().closed = true;
    return;
  }
  OpenCard open;
  open.card.kind = AdKind::Rewarded;
  open.card.request = id;
  open.card.network = options_.network;
  open.card.secondsLeft = options_.rewardedVideoSeconds;
  // A skipped video gets no earnAt, so the clock never earns its reward.
  if (options_.mode == AdMode::Skip) {
    open.closeAt = now + kSkipAfterSeconds;
  } else {
    open.earnAt = now + options_.rewardedVideoSeconds;
    // Both moments coincide, which works because advanceCard() checks earning before closing: a 15
    // s video shown at 100 earns and then closes at 115.
    if (options_.mode == AdMode::Complete) open.closeAt = open.earnAt;
  }
  showCard(std::move(open));
}

void AdvertisingService::ShowTopBanner() {
  const int id = newRecord(AdKind::Banner, clock_.now());
  std::string why;
  // commonRefusal() is not used here because an open card does not keep the banner from showing.
  if (!started_) {
    why = "the service is not started";
  } else if (options_.mode == AdMode::None) {
    why = "mode none: no adverts are available";
  } else if (banner_) {
    why = "the banner is already showing";
  }
  if (!why.empty()) {
    refuse(id, std::move(why));
    return;
  }
  banner_ = true;
  if (AdRecord* r = record(id)) r->shown = true;
  log_.info("Advertising: " + label(AdKind::Banner, id) + " shown");
  presenter_->showBanner();
}

// ---- the card on screen ------------------------------------------------------------------

void AdvertisingService::showCard(OpenCard open) {
  if (AdRecord* r = record(open.card.request)) r->shown = true;
  log_.info("Advertising: " + label(open.card.kind, open.card.request) + " shown");
  // Stored before the presenter is called, so currentCard() already has the card by then.
  card_ = std::move(open);
  presenter_->showCard(card_->card);
}

void AdvertisingService::hideCard() {
  if (!card_) return;
  // Copied and cleared first: the presenter gets a valid card while the service already counts
  // none as showing.
  const AdCard card = card_->card;
  card_.reset();
  // The gap to the next interstitial is play: it counts from this one's end.
  if (card.kind == AdKind::Interstitial) lastInterstitialAt_ = clock_.now();
  presenter_->hideCard(card);
}

std::optional<AdCard> AdvertisingService::currentCard() const {
  if (!card_) return std::nullopt;
  AdCard card = card_->card;
  // The countdown to earning wins over the one to closing; a card with neither keeps its stored
  // secondsLeft.
  if (card_->earnAt) {
    card.secondsLeft = std::max(0.0, *card_->earnAt - clock_.now());
  } else if (card_->closeAt) {
    card.secondsLeft = std::max(0.0, *card_->closeAt - clock_.now());
  }
  return card;
}

// Takes the card down at once but leaves the answer to the inbox, so a callback waits for tick().
// An interstitial has no pending entry, so its closing is simply dropped there.
bool AdvertisingService::closeCard() {
  if (!card_) return false;
  // Copied now because hideCard() empties card_.
  const int request = card_->card.request;
  log_.info("Advertising: " + label(card_->card.kind, request) + " closed");
  hideCard();
  reportClosed(request);
  return true;
}

// Touches only the inbox, under its lock, so a report can come from another thread; the state that
// tick() works on has no such lock.
void AdvertisingService::reportRewardEarned(int request) {
  std::lock_guard lock(inboxMutex_);
  inbox_.push_back({request, false});
}

// For a rewarded request the closing triggers the answer; an earned reward alone keeps waiting for
// it.
void AdvertisingService::reportClosed(int request) {
  std::lock_guard lock(inboxMutex_);
  inbox_.push_back({request, true});
}

// ---- the end of every frame --------------------------------------------------------------

void AdvertisingService::tick() {
  // First, so a card that falls due now is reported, applied and answered within the same tick.
  advanceCard(clock_.now());
  applyEvents();
  answerClosed();  // last: a callback may end the service
}

void AdvertisingService::advanceCard(double now) {
  if (!card_) return;
  OpenCard& open = *card_;
  if (open.earnAt) open.card.secondsLeft = std::max(0.0, *open.earnAt - now);
  // The rewardEarned flag makes the report go out once, though the card may stay open for many
  // frames after it.
  if (open.earnAt && !open.card.rewardEarned && now >= *open.earnAt) {
    open.card.rewardEarned = true;
    reportRewardEarned(open.card.request);
  }
  // closeCard() destroys the card that `open` refers to, so this must remain its last use.
  if (open.closeAt && now >= *open.closeAt) closeCard();
}

void AdvertisingService::applyEvents() {
  std::vector<Event> events;
  {
    // The lock is held only for the swap, so handling the events does not hold up a reporting
    // thread. Anything reported meanwhile waits in the inbox for the next call.
    std::lock_guard lock(inboxMutex_);
    events.swap(inbox_);
  }
  for (const Event& e : events) {
    // A network may close its own card: take it off the screen too.
    if (e.closed && card_ && card_->card.request == e.request) hideCard();
    // Requests stay pending until answerClosed(), so a reward that comes after its closing but in
    // the same batch still counts.
    Pending* p = pending(e.request);
    if (!p) {
      if (!e.closed) log_.info("Advertising: reward for request #" + std::to_string(e.request) + " came after its answer; ignored");
      continue;
    }
    if (e.closed) {
      p->closed = true;
    } else {
      p->earned = true;
    }
  }
}

void AdvertisingService::answerClosed() {
  // Due requests leave pending_ before any callback runs, since a callback may ask for another
  // advert and so change pending_.
  std::vector<Pending> due;
  for (auto it = pending_.begin(); it != pending_.end();) {
    if (it->closed) {
      due.push_back(std::move(*it));
      it = pending_.erase(it);
    } else {
      ++it;
    }
  }
  if (due.empty()) return;
  for (const Pending& p : due) {
    if (AdRecord* r = record(p.request)) r->completed = p.earned;
    log_.info("Advertising: " + label(AdKind::Rewarded, p.request) + " answered: completed " +
              (p.earned ? "true" : "false"));
  }
  // From here on only locals: a callback may reset or even destroy the service.
  const std::shared_ptr<std::uint64_t> epoch = epoch_;
  // reset() and the destructor both raise this counter. The shared pointer held here keeps it
  // readable even after the service is gone.
  const std::uint64_t at = *epoch;
  const std::string network = options_.network;
  for (Pending& p : due) {
    // If three are due and the first callback resets the service, the other two are not called.
    if (*epoch != at) return;
    if (p.callback) p.callback(p.earned, network);
  }
}

// ---- settings and tests ------------------------------------------------------------------

void AdvertisingService::setMode(AdMode mode) {
  // An open card keeps the times it was given when shown; the new mode governs later requests.
  options_.mode = mode;
  log_.info(std::string("Advertising: mode ") + adModeName(mode));
}

bool AdvertisingService::setMode(std::string_view name) {
  if (auto mode = adModeFromName(name)) {
    setMode(*mode);
    return true;
  }
  log_.warning("Advertising: unknown mode \"" + std::string(name) + "\" (known: " + adModeNames() + "); keeping " +
               adModeName(options_.mode));
  return false;
}

void AdvertisingService::setPresenter(std::unique_ptr<AdPresenter> presenter) {
  // Null brings back the presenter that draws nothing, so presenter_ is never empty. A card
  // already open is not drawn again by the new one.
  presenter_ = presenter ? std::move(presenter) : std::make_unique<AdPresenter>();
}

void AdvertisingService::reset() {
  // Also stops an answerClosed() in progress, whose requests have already left pending_ and so are
  // not in the count logged below.
  ++*epoch_;
  for (const Pending& p : pending_) {
    if (AdRecord* r = record(p.request)) r->why = "dropped: the service was reset before it was answered";
  }
  if (!pending_.empty()) log_.info("Advertising: reset dropped " + std::to_string(pending_.size()) + " unanswered request(s)");
  pending_.clear();
  {
    std::lock_guard lock(inboxMutex_);
    inbox_.clear();
  }
  // closeCard() would put a new event into the inbox just emptied. Records, the banner and the
  // started state stay as they are.
  hideCard();
}

}  // namespace cb
