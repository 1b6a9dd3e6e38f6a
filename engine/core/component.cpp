/*
 * Carries a component's enabled state and its timed work: coroutine sequences and named delayed
 * calls, each kept in its own list. startSequence and invoke add entries and ask the world to note
 * the component; tickTimers then runs due calls before it resumes due sequences. Code run from
 * either list may change both lists, so cancelled calls and a running sequence are only marked,
 * and freed once it is their turn to be swept.
 */
#include "engine/core/component.h"

#include <algorithm>
#include <limits>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"

namespace cb {

// Slightly early is right: a 1 s wait at 60 fps must not slip to frame 61 by rounding.
constexpr double kTimeTolerance = 1e-7;

Component::~Component() {
  destroySequences();
}

Transform& Component::transform() const { return owner_->transform(); }
ObjectRef Component::object() const { return owner_ ? owner_->ref() : ObjectRef(); }
World& Component::world() const { return owner_->world(); }
Engine& Component::engine() const { return owner_->world().engine(); }
Time& Component::time() const { return owner_->world().time(); }
Random& Component::random() const { return owner_->world().random(); }
LogBook& Component::log() const { return owner_->world().log(); }

// The flag is stored even without an owner; the hooks run only for an awoken, live component on an
// active object. Disabling stops neither sequences nor delayed calls here.
void Component::setEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  if (!owner_ || !awoken_ || destroyed_ || owner_->isTemplate() || !owner_->activeInHierarchy()) return;
  if (on) {
    if (!started_) owner_->world().queueStart(*this);
    onEnable();
  } else {
    onDisable();
  }
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && owner_ && !destroyed_ && owner_->activeInHierarchy() && !owner_->isTemplate();
}

void Component::noteTimers() {
  if (owner_ && !inTimerList_) owner_->world().noteTimers(*this);
}

// Takes over the coroutine and runs it at once up to its first suspension, so a short one may
// finish before this returns.
void Component::startSequence(Sequence sequence) {
  Sequence::Handle h = sequence.release();
  if (!h) return;
  // A sequence can only run on a live component of an active object, as a player would expect.
  if (!owner_ || destroyed_ || !owner_->activeInHierarchy() || owner_->isTemplate()) {
    h.destroy();
    return;
  }
  // Listed before it runs, so that stopSequences called from its own body finds it and marks it.
  sequences_.push_back(h);
  noteTimers();
  h.promise().clock = &owner_->world().time();
  h.promise().log = &owner_->world().log();
  h.promise().running = true;
  h.resume();
  h.promise().running = false;
  if (h.done() || h.promise().cancelled) {
    // Searched by value, since the body may have added or removed sequences.
    auto it = std::find(sequences_.begin(), sequences_.end(), h);
    if (it != sequences_.end()) sequences_.erase(it);
    h.destroy();
  }
}

void Component::stopSequences() {
  // A sequence may stop its own component's sequences (say by hiding its object); the one
  // running is only marked, and freed once it has suspended.
  std::vector<Sequence::Handle> keep;
  for (auto h : sequences_) {
    if (h.promise().running) {
      h.promise().cancelled = true;
      keep.push_back(h);
    } else {
      h.destroy();
    }
  }
  sequences_ = std::move(keep);
}

// Unlike stopSequences, this frees a running sequence too, so it must not be reached from a
// sequence's own body.
void Component::destroySequences() {
  for (auto h : sequences_) h.destroy();
  sequences_.clear();
}

std::size_t Component::runningSequences() const {
  std::size_t n = 0;
  for (auto h : sequences_) {
    if (!h.promise().cancelled && !h.done()) ++n;
  }
  return n;
}

void Component::invoke(std::string name, double delay) {
  // The closure needs its own copy, as the name is moved below. The operation is looked up when
  // the call fires, so an unknown name gives a warning then.
  std::string opName = name;
  invoke(std::move(name), delay, [this, opName] {
    std::string error;
    if (!callOperation(opName, {}, error)) {
      log().warning(type().name + ": delayed call " + opName + " failed: " + error);
    }
  });
}

void Component::invoke(std::string name, double delay, std::function<void()> fn) {
  if (!owner_ || destroyed_) return;
  const double now = owner_->world().time().time();
  // A negative delay counts as zero. The serial lets tickTimers hold back calls newer than its
  // limit.
  calls_.push_back({std::move(name), now + std::max(0.0, delay), owner_->world().nextTimerSerial(), std::move(fn)});
  noteTimers();
}

void Component::cancelInvoke(std::string_view name) {
  // Only marked, as this may run inside a call made by tickTimers, which erases done entries after
  // its loop.
  for (auto& c : calls_) {
    if (c.name == name) c.done = true;
  }
}

void Component::cancelAllInvokes() {
  for (auto& c : calls_) c.done = true;
}

bool Component::isInvoking(std::string_view name) const {
  return std::any_of(calls_.begin(), calls_.end(), [&](const DelayedCall& c) { return !c.done && c.name == name; });
}

bool Component::callOperation(std::string_view name, const ValueList& args, std::string& error) {
  const auto& ops = type().operations;
  auto it = ops.find(name);
  if (it == ops.end()) {
    error = type().name + " has no operation " + std::string(name);
    return false;
  }
  return it->second(*this, args, error);
}

void Component::tickTimers(double gameTime, double realTime, std::int64_t frame, std::uint64_t serialLimit) {
  // Delayed calls, earliest first; calls scheduled during this tick wait for the next.
  for (;;) {
    std::size_t best = std::numeric_limits<std::size_t>::max();
    for (std::size_t i = 0; i < calls_.size(); ++i) {
      const auto& c = calls_[i];
      if (c.done || c.serial > serialLimit || c.dueAt > gameTime + kTimeTolerance) continue;
      // Strictly earlier wins, so ties keep list order: of calls due at 2.0, 1.5 and 1.5, the
      // second runs first, then the third.
      if (best == std::numeric_limits<std::size_t>::max() || c.dueAt < calls_[best].dueAt) best = i;
    }
    if (best == std::numeric_limits<std::size_t>::max()) break;
    // Marked and moved out before it runs: the function may call invoke, which can reallocate the
    // list.
    calls_[best].done = true;
    auto fn = std::move(calls_[best].fn);
    if (fn) fn();
    if (destroyed_) return;
  }
  std::erase_if(calls_, [](const DelayedCall& c) { return c.done; });

  // Sequences: each resumes at most once per frame.
  const std::size_t count = sequences_.size();
  // The count is fixed beforehand so newly started sequences wait for the next tick; the size is
  // checked again because stopSequences can shrink the list.
  for (std::size_t i = 0; i < count && i < sequences_.size(); ++i) {
    Sequence::Handle h = sequences_[i];
    auto& p = h.promise();
    if (p.cancelled || h.done()) continue;
    bool due = false;
    switch (p.waitKind) {
      case WaitKind::GameTime: due = p.resumeAt <= gameTime + kTimeTolerance; break;
      case WaitKind::RealTime: due = p.resumeAt <= realTime + kTimeTolerance; break;
      case WaitKind::Frames: due = p.resumeFrame <= frame; break;
      case WaitKind::None: due = true; break;
    }
    if (!due) continue;
    p.running = true;
    h.resume();
    p.running = false;
  }
  std::erase_if(sequences_, [](Sequence::Handle h) {
    if (!h.done() && !h.promise().cancelled) return false;
    h.destroy();
    return true;
  });
}

}  // namespace cb
