#include "engine/platform/frame_ticker.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace cb {
namespace {

// The hook an engine holds keeps one of these alive; when the engine goes, so does the hook
// and the token, which is how a later attach knows to hook the next engine.
struct EngineToken {};

struct Dispatcher {
  struct Hooked {
    const Engine* engine;
    std::weak_ptr<EngineToken> token;
  };
  std::vector<Hooked> engines;
  std::vector<std::weak_ptr<FrameTicker::Target>> targets;
  bool dispatching = false;

  bool hooked(const Engine& engine) {
    std::erase_if(engines, [](const Hooked& h) { return h.token.expired(); });
    return std::any_of(engines.begin(), engines.end(), [&](const Hooked& h) { return h.engine == &engine; });
  }

  void runFrame() {
    // A ticker made or attached while this runs is reached from the next frame on.
    const auto snapshot = targets;
    const bool outer = !dispatching;
    dispatching = true;
    for (const auto& weak : snapshot) {
      if (auto target = weak.lock()) {
        if (target->onFrame) target->onFrame();
      }
    }
    if (outer) {
      dispatching = false;
      std::erase_if(targets, [](const auto& weak) { return weak.expired(); });
    }
  }
};

Dispatcher& dispatcher() {
  static Dispatcher d;
  return d;
}

}  // namespace

FrameTicker::FrameTicker(std::function<void()> onFrame) : target_(std::make_shared<Target>()) {
  target_->onFrame = std::move(onFrame);
  Dispatcher& d = dispatcher();
  if (!d.dispatching) std::erase_if(d.targets, [](const auto& weak) { return weak.expired(); });
  d.targets.push_back(target_);
}

// The dispatcher only holds a weak pointer: the target ends here, so no call can follow.
FrameTicker::~FrameTicker() = default;

void FrameTicker::attach() {
  if (!Engine::hasCurrent()) return;
  Engine& engine = Engine::current();
  Dispatcher& d = dispatcher();
  if (d.hooked(engine)) return;
  if (d.dispatching) {
    // Adding a hook while the engine walks its hooks is not safe; the next attach will do.
    Log::debug("frame ticker: engine not hooked yet; deferred to the next attach");
    return;
  }
  auto token = std::make_shared<EngineToken>();
  d.engines.push_back({&engine, token});
  engine.addEndOfFrameHook([token] { dispatcher().runFrame(); });
}

}  // namespace cb
