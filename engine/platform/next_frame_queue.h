#pragma once
// Work handed to the next end of frame, so a service's answer never arrives inside the call
// that asked for it. Tasks posted while the queue runs wait for the frame after. Tasks that
// have not run when the queue is cleared or destroyed never run, even if a task did that.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/platform/frame_ticker.h"

namespace cb {

class Engine;

class NextFrameQueue {
 public:
  // Run at the ends of frame of `engine`.
  explicit NextFrameQueue(Engine& engine);
  ~NextFrameQueue();
  NextFrameQueue(const NextFrameQueue&) = delete;
  NextFrameQueue& operator=(const NextFrameQueue&) = delete;

  // Main thread only.
  void post(std::function<void()> task);
  void clear();
  std::size_t pending() const { return state_->tasks.size(); }

 private:
  struct State {
    std::vector<std::function<void()>> tasks;
    std::uint64_t epoch = 0;  // moves on at every clear, and at the end
    bool alive = true;
  };
  static void run(const std::shared_ptr<State>& state);

  std::shared_ptr<State> state_;
  FrameTicker ticker_;
};

}  // namespace cb
