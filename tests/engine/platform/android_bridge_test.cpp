#include "engine/platform/android_bridge.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"

namespace cb {
namespace {

TEST(AndroidBridge, RecordsAndLogsEachCallInOrder) {
  Log::setEcho(false);
  Log::clear();
  AndroidBridge::reset();

  const BridgeObject intent = AndroidBridge::createObject("android.content.Intent");
  AndroidBridge::callMethod(intent, "setType", {std::string("text/plain")});
  const std::string extra = AndroidBridge::readStaticField("android.content.Intent", "EXTRA_TEXT");
  AndroidBridge::callMethod(intent, "putExtra", {extra, std::string("Play City Brawl")});
  const BridgeObject chooser = AndroidBridge::createObject("android.content.Intent", {intent, std::string("Share")});
  AndroidBridge::callMethod(BridgeObject{}, "startActivity", {chooser});  // no object: skipped

  std::vector<std::string> texts;
  for (const auto& c : AndroidBridge::calls()) texts.push_back(c.text());
  const std::vector<std::string> expected{
      "new android.content.Intent#1()",
      "call android.content.Intent#1.setType(\"text/plain\")",
      "static android.content.Intent.EXTRA_TEXT",
      "call android.content.Intent#1.putExtra(\"\", \"Play City Brawl\")",
      "new android.content.Intent#2(android.content.Intent#1, \"Share\")",
  };
  EXPECT_EQ(texts, expected);
  EXPECT_EQ(Log::countContaining("AndroidBridge: "), expected.size() + 1);
  EXPECT_EQ(Log::countContaining("called on no object"), 1u);

  AndroidBridge::reset();
  EXPECT_TRUE(AndroidBridge::calls().empty());
}

}  // namespace
}  // namespace cb
