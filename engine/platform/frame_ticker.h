#pragma once
// Lets a service that outlives scenes (leaderboard, adverts) run work at the end of every
// frame of whichever engine is current. The engine has no way to take a hook back, so one
// shared hook per engine calls every live ticker: a ticker that is gone is simply skipped,
// and a ticker can be attached again and again without piling up hooks.
#include <functional>
#include <memory>

namespace cb {

class FrameTicker {
 public:
  explicit FrameTicker(std::function<void()> onFrame);
  ~FrameTicker();
  FrameTicker(const FrameTicker&) = delete;
  FrameTicker& operator=(const FrameTicker&) = delete;

  // Makes sure the current engine's frames reach onFrame; cheap when they already do and a
  // no-op without an engine. Call it on the main thread.
  void attach();

  struct Target {
    std::function<void()> onFrame;
  };

 private:
  std::shared_ptr<Target> target_;
};

}  // namespace cb
