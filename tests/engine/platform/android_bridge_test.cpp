/*
 * Checks that the Android bridge keeps a record of the calls made through it and writes each to
 * the engine's log. One scripted share sequence is replayed and its recorded texts are compared in
 * order, followed by a look at a second engine's separate bridge.
 */
#include "engine/platform/android_bridge.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/runtime/engine.h"

namespace cb {
namespace {

TEST(AndroidBridge, RecordsAndLogsEachCallInOrder) {
  Log::setEcho(false);
  Engine engine;
  AndroidBridge& bridge = AndroidBridge::of(engine);

  const BridgeObject intent = bridge.createObject("android.content.Intent");
  bridge.callMethod(intent, "setType", {std::string("text/plain")});
  const std::string extra = bridge.readStaticField("android.content.Intent", "EXTRA_TEXT");
  bridge.callMethod(intent, "putExtra", {extra, std::string("Play City Brawl")});
  // Arguments may mix objects and strings; an object is recorded by class and number, so the first
  // intent appears as #1.
  const BridgeObject chooser = bridge.createObject("android.content.Intent", {intent, std::string("Share")});
  bridge.callMethod(BridgeObject{}, "startActivity", {chooser});  // no object: skipped

  std::vector<std::string> texts;
  for (const auto& c : bridge.calls()) texts.push_back(c.text());
  const std::vector<std::string> expected{
      "new android.content.Intent#1()",
      "call android.content.Intent#1.setType(\"text/plain\")",
      "static android.content.Intent.EXTRA_TEXT",
      "call android.content.Intent#1.putExtra(\"\", \"Play City Brawl\")",
      "new android.content.Intent#2(android.content.Intent#1, \"Share\")",
  };
  EXPECT_EQ(texts, expected);
  // Five recorded calls log a line each, and the skipped one logs a sixth without entering the
  // record.
  EXPECT_EQ(engine.log().countContaining("AndroidBridge: "), expected.size() + 1);
  EXPECT_EQ(engine.log().countContaining("called on no object"), 1u);

  Engine other;
  EXPECT_TRUE(AndroidBridge::of(other).calls().empty()) << "another engine keeps its own record";
  // Object numbers are counted per engine: this one starts at 1 although the first engine has
  // reached 2.
  EXPECT_EQ(AndroidBridge::of(other).createObject("android.content.Intent").id, 1);
}

}  // namespace
}  // namespace cb
