// The game's named input between frames: what a pause holds back, and how long a key
// remap waits for its key.
#include <gtest/gtest.h>

#include "engine/input/input.h"

namespace cb::test {
namespace {

class InputTest : public ::testing::Test {
 protected:
  // Each test starts from a reset input, with no button, hold or remap left over.
  InputTest() { in.reset(); }
  Input in;
};

TEST_F(InputTest, PressesMadeWhilePressesAreHeldBackNeverActThenOrAfterTheHoldEnds) {
  in.holdBackPresses(true);
  in.setButton("Punch", true);  // pressed while paused
  EXPECT_FALSE(in.getButtonDown("Punch"));
  EXPECT_FALSE(in.getButton("Punch"));
  in.endFrame();
  in.setButton("Jump", true);  // the press that resumes, in the resuming frame
  // Ending the hold only asks for it: presses stay held back until the next endFrame, so the press
  // that closes a pause menu does not also act in the game.
  in.holdBackPresses(false);
  EXPECT_FALSE(in.getButtonDown("Jump")) << "the resuming frame is still held back";
  in.endFrame();
  EXPECT_FALSE(in.pressesHeldBack());
  for (const char* b : {"Punch", "Jump"}) {
    SCOPED_TRACE(b);
    EXPECT_FALSE(in.getButton(b)) << "still down from the pause: not a press";
    // A button still down from the hold has to be let go first; only the press after that counts
    // as new.
    in.setButton(b, false);
    EXPECT_FALSE(in.getButtonUp(b)) << "never seen down, so never seen let go";
    in.endFrame();
    in.setButton(b, true);
    EXPECT_TRUE(in.getButtonDown(b)) << "pressed again after the resume";
    EXPECT_TRUE(in.getButton(b));
  }
}

TEST_F(InputTest, AxesAreNotHeldBackAndAButtonLetGoDuringTheHoldPressesNormallyAfterIt) {
  in.holdBackPresses(true);
  in.setAxis("Horizontal", 1.0f);
  EXPECT_EQ(in.getAxis("Horizontal"), 1.0f);
  in.setButton("Kick", true);
  // Let go before the hold ends, so nothing is left down and the next press counts at once, unlike
  // a button kept down through the resume.
  in.setButton("Kick", false);
  in.holdBackPresses(false);
  in.endFrame();
  in.setButton("Kick", true);
  EXPECT_TRUE(in.getButtonDown("Kick"));
}

TEST_F(InputTest, ARemapWaitsFrameAfterFrameUntilAKeyAnswersIt) {
  in.requestKeyCapture("Kick");
  // Two seconds' worth of frames at 60 a second, to show that the request does not time out.
  for (int i = 0; i < 120; ++i) in.endFrame();
  EXPECT_EQ(in.keyCaptureAction(), "Kick");
  in.answerKeyCapture("Q", {{"Kick", "Q"}});
  EXPECT_EQ(in.keyCaptureAction(), "");
  // The answer has to outlast the frame it came in, until someone takes it.
  in.endFrame();
  auto captured = in.takeCapturedKey();
  ASSERT_TRUE(captured);
  EXPECT_EQ(captured->action, "Kick");
  EXPECT_EQ(captured->keyName, "Q");
  ASSERT_EQ(captured->keys.size(), 1u);
  EXPECT_FALSE(in.takeCapturedKey()) << "handed over once";
  in.answerKeyCapture("W");
  EXPECT_FALSE(in.takeCapturedKey()) << "an answer nobody asked for is no remap";
}

TEST_F(InputTest, TheBackKeyDuringARemapCancelsItAndIsNotTheBackKey) {
  in.requestKeyCapture("Jump");
  // Cancelling is also an answer: a captured key is handed over with an empty name, so the asker
  // can tell a cancel from still waiting.
  in.pressBack();
  EXPECT_FALSE(in.backPressed());
  auto captured = in.takeCapturedKey();
  ASSERT_TRUE(captured);
  EXPECT_EQ(captured->action, "Jump");
  EXPECT_EQ(captured->keyName, "") << "cancelled";
  in.pressBack();
  EXPECT_TRUE(in.backPressed()) << "with no remap waiting it is the back key again";
}

}  // namespace
}  // namespace cb::test
