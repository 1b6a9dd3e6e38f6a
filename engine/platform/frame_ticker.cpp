#include "engine/platform/frame_ticker.h"

#include <utility>

#include "engine/runtime/engine.h"

namespace cb {

FrameTicker::FrameTicker(Engine& engine, std::function<void()> onFrame) : target_(std::make_shared<Target>()) {
  target_->onFrame = std::move(onFrame);
  engine.addEndOfFrameHook([weak = std::weak_ptr<Target>(target_)] {
    if (auto target = weak.lock()) {
      if (target->onFrame) target->onFrame();
    }
  });
}

// The hook only holds a weak pointer: the target ends here, so no call can follow.
FrameTicker::~FrameTicker() = default;

}  // namespace cb
