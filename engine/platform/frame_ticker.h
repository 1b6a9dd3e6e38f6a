#pragma once
// Lets a service that outlives scenes (leaderboard, adverts) run work at the end of every
// frame of its engine. The engine has no way to take a hook back, so the hook only holds the
// ticker weakly: once the ticker is gone, its hook does nothing.
#include <functional>
#include <memory>

namespace cb {

class Engine;

class FrameTicker {
 public:
  // From the next end of frame of `engine` on (main thread).
  FrameTicker(Engine& engine, std::function<void()> onFrame);
  ~FrameTicker();
  FrameTicker(const FrameTicker&) = delete;
  FrameTicker& operator=(const FrameTicker&) = delete;

  struct Target {
    std::function<void()> onFrame;
  };

 private:
  std::shared_ptr<Target> target_;
};

}  // namespace cb
