/*
 * Holds the axes and buttons between frames and turns button writes into edges that last one
 * frame. setButton records the edges, the getters show them through live(), and endFrame clears
 * them, so it must run after the frame's readers. A hold masks those getters while setButton goes
 * on recording. Key capture is a separate exchange: the waiting action moves from captureAction_
 * into captured_, which takeCapturedKey empties.
 */
#include "engine/input/input.h"

#include <algorithm>

#include "engine/runtime/engine.h"

namespace cb {

Input& Input::of(Engine& engine) { return engine.service<Input>(); }

void Input::setAxis(std::string_view name, float value) {
  axes_[std::string(name)] = std::clamp(value, -1.0f, 1.0f);
}

float Input::getAxis(std::string_view name) const {
  auto it = axes_.find(name);
  return it == axes_.end() ? 0.0f : it->second;
}

void Input::setButton(std::string_view name, bool down) {
  Button& b = buttons_[std::string(name)];
  // Only a change makes an edge, so repeating the same write does nothing. A press and release
  // within one frame leaves both down and up set, so a short tap is still seen.
  if (down && !b.held) b.down = true;
  if (!down && b.held) {
    // A stale press was never seen going down, so its release is not an edge either.
    if (!b.stale) b.up = true;
    b.stale = false;
  }
  b.held = down;
}

bool Input::getButton(std::string_view name) const {
  auto it = buttons_.find(name);
  return it != buttons_.end() && it->second.held && live(it->second);
}

bool Input::buttonHeld(std::string_view name) const {
  auto it = buttons_.find(name);
  return it != buttons_.end() && it->second.held;
}

bool Input::getButtonDown(std::string_view name) const {
  auto it = buttons_.find(name);
  return it != buttons_.end() && it->second.down && live(it->second);
}

bool Input::getButtonUp(std::string_view name) const {
  auto it = buttons_.find(name);
  return it != buttons_.end() && it->second.up && live(it->second);
}

void Input::pressBack() {
  if (!captureAction_.empty()) {
    cancelKeyCapture();
    return;
  }
  backDown_ = true;
}

void Input::holdBackPresses(bool on) {
  if (on) {
    heldBack_ = true;
    // Pausing again before the frame ends cancels the pending release, and the hold goes on.
    releaseAtEndOfFrame_ = false;
  } else if (heldBack_) {
    // Not at once: the press that resumed (a pad's A on Resume) is still in this frame.
    releaseAtEndOfFrame_ = true;
  }
}

void Input::endFrame() {
  if (releaseAtEndOfFrame_) {
    releaseAtEndOfFrame_ = false;
    heldBack_ = false;
    // Marked here rather than on resume, so a button pressed later in the resuming frame is caught
    // too.
    for (auto& [name, b] : buttons_) {
      if (b.held) b.stale = true;
    }
  }
  for (auto& [name, b] : buttons_) {
    b.down = false;
    b.up = false;
  }
  backDown_ = false;
}

void Input::reset() {
  axes_.clear();
  buttons_.clear();
  backDown_ = false;
  heldBack_ = false;
  releaseAtEndOfFrame_ = false;
  captureAction_.clear();
  captured_.reset();
}

void Input::answerKeyCapture(std::string keyName, std::vector<KeyBinding> keys) {
  if (captureAction_.empty()) return;
  captured_ = CapturedKey{std::move(captureAction_), std::move(keyName), std::move(keys)};
  // A moved-from string has no promised content; clearing it ends the request.
  captureAction_.clear();
}

void Input::cancelKeyCapture() { answerKeyCapture(""); }

std::optional<Input::CapturedKey> Input::takeCapturedKey() {
  std::optional<CapturedKey> out = std::move(captured_);
  // Moving out of an optional leaves it engaged, so without the reset a second call would hand
  // over an answer again.
  captured_.reset();
  return out;
}

const std::vector<std::string>& Input::keyActions() {
  // "Transform", "HeroForm" and "Lift" press the monster level's buttons of those shortcuts.
  static const std::vector<std::string> actions{"Left",    "Right",     "Up",       "Down", "Jump", "Fire1",
                                                "Kick",    "Special",   "Transform", "HeroForm", "Lift"};
  return actions;
}

}  // namespace cb
