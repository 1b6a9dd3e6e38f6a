/*
 * Checks that JSON text is read as typed values, and that a bad read gives nothing and says why in
 * the log. Text is parsed into a document, nodes are reached from its root by field name or index,
 * and a getter on the node returns an optional. The fixture's log book gathers what is logged
 * during a test, so a good read is one that leaves it empty and a faulty one leaves exactly one
 * line with the document name, the path to the field and the fault. Once a step has failed, the
 * node it returns stays silent, which is what keeps the count at one through a long chain of
 * calls.
 */
#include "engine/resources/data_node.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "engine/core/log.h"

namespace cb {
namespace {

// Text that does not parse fails the test but does not stop it, as a fatal ASSERT cannot be used
// in a function that returns a value; the caller then gets an empty node. The document is local,
// so the returned node has to keep the parsed data alive by itself. The name test.json is the one
// the expected log lines begin with.
DataNode rootOf(const char* text) {
  auto doc = DataDocument::parse("test.json", text);
  EXPECT_TRUE(doc.has_value()) << text;
  return doc ? doc->root() : DataNode();
}

class DataNodeTest : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture for each test, so the book is in place before the first parse
  // and its line counts start from zero.
  LogBook book;
};

TEST_F(DataNodeTest, ReadsTypedValuesThroughNestedPathsWithoutLogging) {
  const DataNode root = rootOf(R"({
    "Timer": 120, "health": 75, "scale": 0.5, "isEscapelevel": true, "name": "Harbor Ward",
    "PlayerPos": {"position": [1.5, 0, -3], "rotation": [0, 90, 0]},
    "mainString": ["one", "two"],
    "enemies": [{"health": 10}, {"health": 20.5}],
    "SafePlace": null
  })");
  // The getters return optionals, and an empty optional is unequal to any value. Each comparison
  // therefore checks both that the field was read and what it holds.
  EXPECT_EQ(root.getInt("Timer"), 120);
  EXPECT_EQ(root.getFloat("health"), 75.0f);  // an integer reads as a number too
  EXPECT_EQ(root.getFloat("scale"), 0.5f);
  EXPECT_EQ(root.getBool("isEscapelevel"), true);
  EXPECT_EQ(root.getString("name"), "Harbor Ward");
  EXPECT_EQ(root.child("PlayerPos").getVec3("position"), Vec3(1.5f, 0.0f, -3.0f));
  EXPECT_EQ(root.getStringList("mainString"), (std::vector<std::string>{"one", "two"}));

  const DataNode enemies = root.child("enemies");
  EXPECT_TRUE(enemies.isArray());
  ASSERT_EQ(enemies.size(), 2u);
  EXPECT_EQ(enemies.at(1).getFloat("health"), 20.5f);
  // A node remembers the steps that led to it, with array indexes in brackets. The fault messages
  // are built on this path.
  EXPECT_EQ(enemies.at(1).path(), "enemies[1]");
  EXPECT_EQ(enemies.at(1).documentName(), "test.json");

  // Null is present and distinguishable from missing.
  EXPECT_TRUE(root.has("SafePlace"));
  // A null field can be reached with child without logging anything, whereas child on an absent
  // field logs it as missing.
  EXPECT_TRUE(root.child("SafePlace").isNull());
  EXPECT_FALSE(root.has("CheckPointPos1"));
  // Covers every call above, including has on a field that is not there.
  EXPECT_TRUE(book.lines().empty());
}

// One faulty read. The read is a function because cases differ in how they reach the field as well
// as in the getter they call. The expected line holds only what follows "test.json: ", starting
// with the path.
struct FaultCase {
  const char* label;
  const char* text;
  std::function<bool(const DataNode&)> read;  // true when it (wrongly) produced a value
  const char* expectedLine;
};

// Test names (and CTest's) show the label, not the raw bytes of the case.
void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.label; }

class DataNodeFaultTest : public DataNodeTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(DataNodeFaultTest, GivesNothingAndExactlyOneLineWithFileFieldAndFault) {
  const FaultCase& c = GetParam();
  const DataNode root = rootOf(c.text);
  EXPECT_FALSE(c.read(root));
  // Must be an ASSERT, since front() on an empty list is undefined. It also catches a fault
  // reported twice, once by the step that found it and again by a later one.
  ASSERT_EQ(book.lines().size(), 1u);
  const std::string& line = book.lines().front().text;
  // For the first case this looks for "test.json: enemies[2].health: expected a number, found a
  // string". Searching inside the line leaves room for text that the log puts in front.
  EXPECT_NE(line.find(std::string("test.json: ") + c.expectedLine), std::string::npos) << line;
}

// The range cases use numbers that are valid JSON but do not fit the type asked for: 3000000000 is
// above the largest 32-bit int, 2147483647, and 1e300 fits a double but not a float, which ends
// near 3.4e38. A bad element inside a list or vector is named by its own index, as in
// p.position[1], while a wrong length is put down to the field itself. The root has an empty path,
// so it is shown as (root). The labels become part of the test names, so they must be unique and
// made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Getters, DataNodeFaultTest,
    ::testing::Values(
        FaultCase{"wrongTypeInArray", R"({"enemies": [{}, {}, {"health": "lots"}]})",
                  [](const DataNode& n) { return n.child("enemies").at(2).getFloat("health").has_value(); },
                  "enemies[2].health: expected a number, found a string"},
        FaultCase{"missingField", R"({"enemies": [{"reward": 5}]})",
                  [](const DataNode& n) { return n.child("enemies").at(0).getFloat("health").has_value(); },
                  "enemies[0].health: missing field"},
        FaultCase{"fractionalInt", R"({"Timer": 1.5})", [](const DataNode& n) { return n.getInt("Timer").has_value(); },
                  "Timer: expected an integer, found a fractional number"},
        FaultCase{"intTooLarge", R"({"Timer": 3000000000})",
                  [](const DataNode& n) { return n.getInt("Timer").has_value(); }, "Timer: integer out of range"},
        FaultCase{"intTooSmall", R"({"Timer": -3000000000})",
                  [](const DataNode& n) { return n.getInt("Timer").has_value(); }, "Timer: integer out of range"},
        FaultCase{"floatTooLarge", R"({"timer": 1e300})",
                  [](const DataNode& n) { return n.getFloat("timer").has_value(); }, "timer: number out of range"},
        FaultCase{"boolFromInt", R"({"isEscapelevel": 1})",
                  [](const DataNode& n) { return n.getBool("isEscapelevel").has_value(); },
                  "isEscapelevel: expected a boolean, found an integer"},
        FaultCase{"stringFromNull", R"({"name": null})",
                  [](const DataNode& n) { return n.getString("name").has_value(); }, "name: expected a string, found null"},
        FaultCase{"vec3TooShort", R"({"position": [1, 2]})",
                  [](const DataNode& n) { return n.getVec3("position").has_value(); },
                  "position: expected three numbers, found 2 elements"},
        FaultCase{"vec3BadElement", R"({"p": {"position": [1, "up", 3]}})",
                  [](const DataNode& n) { return n.child("p").getVec3("position").has_value(); },
                  "p.position[1]: expected a number, found a string"},
        FaultCase{"vec3FromObject", R"({"position": {"x": 1}})",
                  [](const DataNode& n) { return n.getVec3("position").has_value(); },
                  "position: expected an array of three numbers, found an object"},
        FaultCase{"stringListBadElement", R"({"mainString": ["fine", 2]})",
                  [](const DataNode& n) { return n.getStringList("mainString").has_value(); },
                  "mainString[1]: expected a string, found an integer"},
        FaultCase{"stringListFromString", R"({"mainString": "one line"})",
                  [](const DataNode& n) { return n.getStringList("mainString").has_value(); },
                  "mainString: expected an array of strings, found a string"},
        FaultCase{"indexOutOfRange", R"({"EnemyPos": [{}]})",
                  [](const DataNode& n) { return n.child("EnemyPos").at(3).valid(); },
                  "EnemyPos: index 3 is out of range (1 elements)"},
        FaultCase{"indexIntoObject", R"({"EnemyPos": {}})",
                  [](const DataNode& n) { return n.child("EnemyPos").at(0).valid(); },
                  "EnemyPos: expected an array, found an object"},
        FaultCase{"fieldOfNumber", R"({"Timer": 5})",
                  [](const DataNode& n) { return n.child("Timer").getInt("seconds").has_value(); },
                  "Timer: expected an object, found an integer"},
        FaultCase{"fieldOfRootArray", R"([1, 2])", [](const DataNode& n) { return n.getInt("Timer").has_value(); },
                  "(root): expected an object, found an array"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(DataNodeTest, AFaultIsReportedOnceHoweverDeepTheReadGoes) {
  const DataNode root = rootOf(R"({"level": {}})");
  // The level object exists but is empty, so the second child call is the one that logs.
  // Everything asked of lost afterwards gets an empty answer without another line.
  const DataNode lost = root.child("level").child("EnemyPos");
  EXPECT_FALSE(lost.valid());
  EXPECT_FALSE(lost.at(0).child("position").getVec3("x").has_value());
  EXPECT_FALSE(lost.has("anything"));
  // An invalid node is not a null one: null means that the file has the field with that value.
  EXPECT_FALSE(lost.isNull());
  EXPECT_EQ(lost.size(), 0u);
  ASSERT_EQ(book.lines().size(), 1u);
  EXPECT_NE(book.lines().front().text.find("level.EnemyPos: missing field"), std::string::npos);
}

// This makes has the way to ask about an optional field, as child would log a missing one.
TEST_F(DataNodeTest, HasNeverLogs) {
  const DataNode root = rootOf(R"({"a": [1]})");
  EXPECT_TRUE(root.has("a"));
  EXPECT_FALSE(root.has("b"));
  EXPECT_FALSE(root.child("a").has("x"));  // not an object: simply false
  EXPECT_TRUE(book.lines().empty());
}

TEST_F(DataNodeTest, ANodeKeepsItsDocumentAlive) {
  DataNode enemy;
  {
    auto doc = DataDocument::parse("test.json", R"({"enemies": [{"health": 42}]})");
    ASSERT_TRUE(doc.has_value());
    // The document goes out of scope at the end of this block, and the node two levels down must
    // still be readable after it.
    enemy = doc->root().child("enemies").at(0);
  }
  EXPECT_EQ(enemy.getFloat("health"), 42.0f);
}

TEST_F(DataNodeTest, ParseReportsWhereTheTextBreaks) {
  EXPECT_FALSE(DataDocument::parse("levels.json", "[\n  {\"Timer\": 10,\n  }\n]").has_value());
  ASSERT_EQ(book.lines().size(), 1u);
  const std::string& line = book.lines().front().text;
  EXPECT_NE(line.find("levels.json: malformed JSON: parse error at line 3"), std::string::npos) << line;
  // The tag that the JSON library puts at the front of its exception text must not reach the log.
  EXPECT_EQ(line.find("json.exception"), std::string::npos) << line;
}

}  // namespace
}  // namespace cb
