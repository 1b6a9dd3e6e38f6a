/*
 * Checks what pressing a Button does: its bindings call operations by name on other objects in the
 * order they were added, then its listeners run, and a press that cannot go ahead returns false
 * with a reason. The fixture sets up a canvas, a button filling it and a Scoreboard, anew for each
 * test. Scoreboard keeps each call as text, so a test presses and then compares board.calls and
 * the engine's log.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/ui/button.h"
#include "engine/ui/ui_builder.h"
#include "tests/engine/ui/ui_test_support.h"

namespace cb::test {
namespace {

class ButtonTest : public EngineTest {
 public:  // the case tables below set the scene up through these
  ButtonTest()
      : canvas(UiBuilder::canvas(world(), "Menu")),
        board(world().createObject("Board").addComponent<Scoreboard>()),
        button(UiBuilder::button(canvas, "Play", "Play", Placement::stretch())) {}

  // Initialised in this order, whatever the order in the constructor's list: button is built
  // inside canvas, so canvas must stay declared above it.
  GameObject& canvas;
  Scoreboard& board;
  Button& button;
};

TEST_F(ButtonTest, PressRunsBindingsInOrderThroughTheRegistryThenListeners) {
  GameObject& panel = UiBuilder::panel(canvas, "Panel", Placement::stretch(), Vec4(1));
  std::vector<std::string> order;
  button.bind(board.object(), "Scoreboard", "Add", {Value(5), Value("kick")})
      .bind(board.object(), "Scoreboard", "Add", {Value(2.0), Value("punch")})  // a double where an int goes
      .bind(panel.ref(), "GameObject", "SetActive", {Value(false)});
  // Reads the board's size when it runs, not when it is added: the 2 it reports shows that both
  // Add bindings had already run.
  button.listeners.push_back([&] { order.push_back("listener sees " + std::to_string(board.calls.size())); });

  std::string error;
  ASSERT_TRUE(button.press(error)) << error;
  EXPECT_EQ(board.calls, (std::vector<std::string>{"Add 5 kick", "Add 2 punch"}));
  EXPECT_FALSE(panel.activeSelf());
  EXPECT_EQ(order, std::vector<std::string>{"listener sees 2"});

  // The same through the registry, as a delayed call or another button would.
  ASSERT_TRUE(button.callOperation("Press", {}, error)) << error;
  EXPECT_EQ(board.calls.size(), 4u);
}

TEST_F(ButtonTest, BindingToADestroyedTargetFailsCleanlyAndTheRestStillRun) {
  // Has a log of its own, so a message sent anywhere but to the button's own engine could show up
  // here.
  Engine bystander(std::make_unique<MemoryPreferenceStore>(), 1);
  auto& doomed = world().createObject("Doomed").addComponent<Scoreboard>();
  button.bind(doomed.object(), "Scoreboard", "Add", {Value(1), Value("lost")})
      .bind(board.object(), "Scoreboard", "Add", {Value(3), Value("kept")});
  world().destroy(doomed.object());
  frames(1);

  std::string error;
  // False means that some binding failed, not that nothing happened: the second one still ran, as
  // board.calls shows below.
  EXPECT_FALSE(button.press(error));
  EXPECT_NE(error.find("Scoreboard.Add"), std::string::npos) << error;
  EXPECT_NE(error.find("gone"), std::string::npos) << error;
  EXPECT_EQ(engine.log().countContaining("Button Menu/Play: binding <missing>.Scoreboard.Add"), 1u);
  EXPECT_EQ(bystander.log().countContaining("binding"), 0u) << "another engine's book heard it";
  EXPECT_EQ(board.calls, std::vector<std::string>{"Add 3 kept"});
}

TEST_F(ButtonTest, PressFailsWithAReason) {
  struct Case {
    const char* name;
    std::function<void(ButtonTest&)> setUp;
    const char* reason;
  };
  const Case cases[] = {
      {"not interactable", [](ButtonTest& t) { t.button.interactable = false; }, "not interactable"},
      {"hidden with its canvas", [](ButtonTest& t) { t.canvas.setActive(false); }, "hidden"},
      {"component disabled", [](ButtonTest& t) { t.button.setEnabled(false); }, "disabled"},
      {"target lacks the component",
       [](ButtonTest& t) { t.button.bind(t.canvas.ref(), "Scoreboard", "Add", {Value(1), Value("x")}); },
       "Menu.Scoreboard.Add: the target has no Scoreboard"},
      {"unknown operation", [](ButtonTest& t) { t.button.bind(t.board.object(), "Scoreboard", "Subtract"); },
       "has no operation Subtract"},
      {"arguments do not fit", [](ButtonTest& t) { t.button.bind(t.board.object(), "Scoreboard", "Add", {Value(1)}); },
       "expects 2"},
      {"argument of the wrong type",
       [](ButtonTest& t) { t.button.bind(t.board.object(), "Scoreboard", "Add", {Value("one"), Value("x")}); },
       "wrong type"},
      {"object operation misused", [](ButtonTest& t) { t.button.bind(t.canvas.ref(), "GameObject", "SetActive"); },
       "SetActive expects"},
  };
  for (const auto& c : cases) {
    // All cases share one button, so whatever an earlier one changed is put back before setUp: a
    // leftover binding or a hidden canvas would fail the press for the wrong reason.
    button.onClick.clear();
    button.interactable = true;
    button.setEnabled(true);
    canvas.setActive(true);
    c.setUp(*this);
    std::string error;
    EXPECT_FALSE(button.press(error)) << c.name;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
  }
  // Two of the cases name Add on the real board with bad arguments: they are refused before the
  // operation records anything.
  EXPECT_TRUE(board.calls.empty());
}

TEST_F(ButtonTest, ABindingThatPressesItsOwnButtonRunsOnce) {
  // The second binding presses the button while its press is still running. That inner press is
  // refused and logged without failing the outer one; if it went through, each press would start
  // another without end.
  button.bind(board.object(), "Scoreboard", "Add", {Value(1), Value("once")})
      .bind(button.object(), "Button", "Press");
  std::string error;
  EXPECT_TRUE(button.press(error)) << error;  // the nested press only logs
  EXPECT_EQ(board.calls.size(), 1u);
  EXPECT_EQ(engine.log().countContaining("already being pressed"), 1u);
}

TEST_F(ButtonTest, ACopyPointsAtItsOwnPartsAndKeepsOutsideTargets) {
  GameObject& tmpl = world().createTemplate("Card");
  auto& own = world().createObject("Counter", tmpl.ref()).addComponent<Scoreboard>();
  auto& b = tmpl.addComponent<Button>();
  // One target lies inside the template and one outside, as copying must treat them differently:
  // the first is redirected to the copy's own Counter, the second still points at the shared
  // board.
  b.bind(own.object(), "Scoreboard", "Add", {Value(1), Value("inside")})
      .bind(board.object(), "Scoreboard", "Add", {Value(2), Value("outside")});
  b.listeners.push_back([] { ADD_FAILURE() << "listeners stay with the button they were added to"; });

  ObjectRef copy = world().instantiate(tmpl.ref());
  ASSERT_TRUE(copy);
  auto* copied = copy->getComponent<Button>();
  ASSERT_NE(copied, nullptr);
  EXPECT_TRUE(copied->listeners.empty());
  std::string error;
  ASSERT_TRUE(copied->press(error)) << error;

  auto* copyCounter = copy->transform().find("Counter")->getComponent<Scoreboard>();
  ASSERT_NE(copyCounter, nullptr);
  EXPECT_EQ(copyCounter->calls, std::vector<std::string>{"Add 1 inside"});
  EXPECT_TRUE(own.calls.empty());
  EXPECT_EQ(board.calls, std::vector<std::string>{"Add 2 outside"});

  // The template itself is not in the scene and does not press.
  EXPECT_FALSE(b.press(error));
  EXPECT_NE(error.find("template"), std::string::npos) << error;
}

}  // namespace
}  // namespace cb::test
