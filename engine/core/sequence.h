#pragma once
// Timed sequences: coroutines owned by a component.
//   Sequence Gap() { ++kills; co_await wait(3.0); ... }
//   startSequence(Gap());
// Starting one runs it at once up to its first wait. It ends when it returns, when its
// component's object is destroyed or deactivated, or on stopSequences().
#include <coroutine>
#include <cstdint>
#include <utility>

namespace cb {

class LogBook;
class Time;

enum class WaitKind { None, GameTime, RealTime, Frames };

class Sequence {
 public:
  struct promise_type {
    WaitKind waitKind = WaitKind::None;
    double resumeAt = 0.0;
    std::int64_t resumeFrame = 0;
    bool running = false;
    bool cancelled = false;
    const Time* clock = nullptr;  // the owning component's world's, set when it starts
    LogBook* log = nullptr;       // that world's engine's book, set with the clock

    Sequence get_return_object() { return Sequence(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept;
  };
  using Handle = std::coroutine_handle<promise_type>;

  Sequence() = default;
  explicit Sequence(Handle h) : handle_(h) {}
  Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
  Sequence& operator=(Sequence&& other) noexcept {
    if (this != &other) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(other.handle_, nullptr);
    }
    return *this;
  }
  Sequence(const Sequence&) = delete;
  Sequence& operator=(const Sequence&) = delete;
  ~Sequence() {
    if (handle_) handle_.destroy();
  }

  Handle release() { return std::exchange(handle_, nullptr); }

 private:
  Handle handle_ = nullptr;
};

struct WaitAwaiter {
  WaitKind kind;
  double amount;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

// Waits this many seconds of game time (slowed by the time scale).
inline WaitAwaiter wait(double seconds) { return {WaitKind::GameTime, seconds}; }
// Waits this many seconds of real time, whatever the time scale.
inline WaitAwaiter waitRealtime(double seconds) { return {WaitKind::RealTime, seconds}; }
// Resumes on the next frame.
inline WaitAwaiter nextFrame() { return {WaitKind::Frames, 1.0}; }

}  // namespace cb
