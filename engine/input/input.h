#pragma once
// Named axes ("Horizontal", "Vertical"), named buttons ("Jump") and the back key. Keyboard,
// pointer, the on-screen controls and scripts all write here; the game only reads.
#include <map>
#include <optional>
#include <vector>
#include <string>
#include <string_view>

namespace cb {

class Engine;

// One per engine: keys, fingers and scripts of one engine never reach another.
class Input {
 public:
  static Input& of(Engine& engine);

  void setAxis(std::string_view name, float value);
  float getAxis(std::string_view name) const;

  void setButton(std::string_view name, bool down);
  bool getButton(std::string_view name) const;
  bool getButtonDown(std::string_view name) const;  // went down this frame
  bool getButtonUp(std::string_view name) const;    // went up this frame
  // Held down, whether or not presses are held back just now: what a recording keeps.
  bool buttonHeld(std::string_view name) const;

  // The back key. While a key remap waits for its key, the back key cancels the remap
  // instead and is not seen as the back key.
  void pressBack();
  bool backPressed() const { return backDown_; }

  // Presses made while a level is paused must not act, then or after the resume. While held
  // back every button reads as up; when the hold ends (at the end of the frame that ends it)
  // a button still down keeps reading up until it is let go and pressed again. Axes are not
  // held back: a stick still pushed on resume walks.
  void holdBackPresses(bool on);
  bool pressesHeldBack() const { return heldBack_; }

  // Key remapping: the next key pressed on a keyboard becomes the key of `action` (one of
  // keyActions()). The request waits, frame after frame, until a key answers it or it is
  // cancelled; the answer is handed over once by takeCapturedKey.
  struct KeyBinding {
    std::string action;
    std::string keyName;
  };
  struct CapturedKey {
    std::string action;
    std::string keyName;            // empty: cancelled, the old key stays
    std::vector<KeyBinding> keys;   // every action's key after the change
  };
  void requestKeyCapture(std::string action) { captureAction_ = std::move(action); }
  const std::string& keyCaptureAction() const { return captureAction_; }
  // The desktop input's answer: the key's name and the whole key map after the change (a
  // key taken from another action gives that action the old key).
  void answerKeyCapture(std::string keyName, std::vector<KeyBinding> keys = {});
  void cancelKeyCapture();
  std::optional<CapturedKey> takeCapturedKey();
  // The remappable actions, in the order a settings screen lists them. "Fire1" is the punch.
  static const std::vector<std::string>& keyActions();

  // Called at the end of every frame: "this frame" edges are over.
  void endFrame();
  void reset();

 private:
  struct Button {
    bool held = false;
    bool down = false;
    bool up = false;
    bool stale = false;  // held since before a hold on presses ended: reads as up
  };
  bool live(const Button& b) const { return !heldBack_ && !b.stale; }

  std::map<std::string, float, std::less<>> axes_;
  std::map<std::string, Button, std::less<>> buttons_;
  bool backDown_ = false;
  bool heldBack_ = false;
  bool releaseAtEndOfFrame_ = false;
  std::string captureAction_;
  std::optional<CapturedKey> captured_;
};

}  // namespace cb
