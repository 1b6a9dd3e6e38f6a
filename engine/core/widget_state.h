#pragma once
// What an interface widget shows, for scripts and tests that read a screen by its objects.
#include <optional>
#include <string>

namespace cb {

class WidgetState {
 public:
  virtual ~WidgetState() = default;
  virtual std::optional<std::string> widgetText() const { return std::nullopt; }
  virtual std::optional<float> widgetFill() const { return std::nullopt; }
  virtual std::optional<float> widgetAlpha() const { return std::nullopt; }
  virtual std::optional<bool> widgetPlaying() const { return std::nullopt; }  // sounds
  virtual std::optional<bool> widgetInteractable() const { return std::nullopt; }  // buttons
  virtual std::optional<std::string> widgetSprite() const { return std::nullopt; }  // images with a look
};

// A component a tap can land on (buttons). press() is false, with a reason, when the tap
// does nothing (say the button is not interactable).
class Pressable {
 public:
  virtual ~Pressable() = default;
  virtual bool press(std::string& error) = 0;
};

}  // namespace cb
