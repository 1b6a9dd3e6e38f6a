#pragma once
// Named axes ("Horizontal", "Vertical"), named buttons ("Jump") and the back key. Keyboard,
// pointer, the on-screen controls and scripts all write here; the game only reads.
#include <map>
#include <optional>
#include <vector>
#include <string>
#include <string_view>

namespace cb {

class Input {
 public:
  static Input& current();

  void setAxis(std::string_view name, float value);
  float getAxis(std::string_view name) const;

  void setButton(std::string_view name, bool down);
  bool getButton(std::string_view name) const;
  bool getButtonDown(std::string_view name) const;  // went down this frame
  bool getButtonUp(std::string_view name) const;    // went up this frame

  void pressBack() { backDown_ = true; }
  bool backPressed() const { return backDown_; }

  // Key remapping: the next key pressed on a keyboard becomes the key of `action` (one of
  // keyActions()); the desktop input answers with the key's name, which takeCapturedKey
  // hands over once.
  void requestKeyCapture(std::string action) { captureAction_ = std::move(action); }
  const std::string& keyCaptureAction() const { return captureAction_; }
  void answerKeyCapture(std::string keyName);
  struct CapturedKey {
    std::string action;
    std::string keyName;
  };
  std::optional<CapturedKey> takeCapturedKey();
  // The remappable actions, in the order a settings screen lists them.
  static const std::vector<std::string>& keyActions();

  // Called at the end of every frame: "this frame" edges are over.
  void endFrame();
  void reset();

 private:
  struct Button {
    bool held = false;
    bool down = false;
    bool up = false;
  };
  std::map<std::string, float, std::less<>> axes_;
  std::map<std::string, Button, std::less<>> buttons_;
  bool backDown_ = false;
  std::string captureAction_;
  std::optional<CapturedKey> captured_;
};

}  // namespace cb
