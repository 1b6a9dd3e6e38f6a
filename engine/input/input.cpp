#include "engine/input/input.h"

#include <algorithm>

namespace cb {

Input& Input::current() {
  static Input input;
  return input;
}

void Input::setAxis(std::string_view name, float value) {
  axes_[std::string(name)] = std::clamp(value, -1.0f, 1.0f);
}

float Input::getAxis(std::string_view name) const {
  auto it = axes_.find(name);
  return it == axes_.end() ? 0.0f : it->second;
}

void Input::setButton(std::string_view name, bool down) {
  Button& b = buttons_[std::string(name)];
  if (down && !b.held) b.down = true;
  if (!down && b.held) b.up = true;
  b.held = down;
}

bool Input::getButton(std::string_view name) const {
  auto it = buttons_.find(name);
  return it != buttons_.end() && it->second.held;
}

bool Input::getButtonDown(std::string_view name) const {
  auto it = buttons_.find(name);
  return it != buttons_.end() && it->second.down;
}

bool Input::getButtonUp(std::string_view name) const {
  auto it = buttons_.find(name);
  return it != buttons_.end() && it->second.up;
}

void Input::endFrame() {
  for (auto& [name, b] : buttons_) {
    b.down = false;
    b.up = false;
  }
  backDown_ = false;
  captureAction_.clear();
  captured_.reset();
}

void Input::reset() {
  axes_.clear();
  buttons_.clear();
  backDown_ = false;
}

void Input::answerKeyCapture(std::string keyName) {
  if (captureAction_.empty()) return;
  captured_ = CapturedKey{std::move(captureAction_), std::move(keyName)};
  captureAction_.clear();
}

std::optional<Input::CapturedKey> Input::takeCapturedKey() {
  std::optional<CapturedKey> out = std::move(captured_);
  captured_.reset();
  return out;
}

const std::vector<std::string>& Input::keyActions() {
  static const std::vector<std::string> actions{"Left", "Right", "Up", "Down", "Jump", "Fire1"};
  return actions;
}

}  // namespace cb
