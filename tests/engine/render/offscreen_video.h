#pragma once
// Picture tests draw through SDL's offscreen driver (no display needed, the same pixels as a
// window); this sets it for as long as it lives and puts back what the environment had.
#include <cstdlib>
#include <optional>
#include <string>

namespace cb::test {

class OffscreenVideo {
 public:
  OffscreenVideo() {
    if (const char* old = std::getenv("SDL_VIDEODRIVER")) old_ = old;
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
  }
  OffscreenVideo(const OffscreenVideo&) = delete;
  OffscreenVideo& operator=(const OffscreenVideo&) = delete;
  ~OffscreenVideo() {
    if (old_) {
      setenv("SDL_VIDEODRIVER", old_->c_str(), 1);
    } else {
      unsetenv("SDL_VIDEODRIVER");
    }
  }

 private:
  std::optional<std::string> old_;
};

}  // namespace cb::test
