#include "engine/core/sequence.h"

#include <exception>
#include <string>

#include "engine/core/log.h"
#include "engine/core/time.h"

namespace cb {

void Sequence::promise_type::unhandled_exception() noexcept {
  // A sequence that throws ends there; the game goes on.
  std::string line;
  try {
    throw;
  } catch (const std::exception& e) {
    line = std::string("timed sequence ended by an exception: ") + e.what();
  } catch (...) {
    line = "timed sequence ended by an unknown exception";
  }
  if (log) {
    log->error(line);
  } else {
    Log::error(line);
  }
}

void WaitAwaiter::await_suspend(Sequence::Handle h) const noexcept {
  auto& p = h.promise();
  p.waitKind = kind;
  // Waits count on the clock of the world the sequence runs in.
  const Time* clock = p.clock;
  if (!clock) {
    p.waitKind = WaitKind::Frames;
    p.resumeFrame = 0;
    return;
  }
  switch (kind) {
    case WaitKind::GameTime: p.resumeAt = clock->time() + amount; break;
    case WaitKind::RealTime: p.resumeAt = clock->unscaledTime() + amount; break;
    case WaitKind::Frames: p.resumeFrame = clock->frameCount() + static_cast<std::int64_t>(amount); break;
    case WaitKind::None: break;
  }
}

}  // namespace cb
