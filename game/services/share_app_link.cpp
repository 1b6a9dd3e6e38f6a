#include "game/services/share_app_link.h"

#include "engine/platform/android_bridge.h"
#include "engine/platform/platform.h"
#include "engine/platform/settings.h"

namespace cb {
namespace {

constexpr const char* kIntent = "android.content.Intent";
// The engine's own Android activity class, which holds the running activity.
constexpr const char* kPlayer = "com.citybrawl.engine.PlayerActivity";
constexpr const char* kActivity = "android.app.Activity";

}  // namespace

void ShareAppLink::shareText() {
  subject = " Get this fantastic Game : " + Platform::productName();
  body = Settings::storePageUrl();
  const BridgeObject intent = AndroidBridge::createObject(kIntent);
  AndroidBridge::callMethod(intent, "setAction", {AndroidBridge::readStaticField(kIntent, "ACTION_SEND")});
  AndroidBridge::callMethod(intent, "setType", {std::string("text/plain")});
  AndroidBridge::callMethod(intent, "putExtra", {AndroidBridge::readStaticField(kIntent, "EXTRA_SUBJECT"), subject});
  AndroidBridge::callMethod(intent, "putExtra", {AndroidBridge::readStaticField(kIntent, "EXTRA_TEXT"), body});
  const BridgeObject activity = AndroidBridge::readStaticObject(kPlayer, "currentActivity", kActivity);
  const BridgeObject chooser = AndroidBridge::callStaticMethod(kIntent, "createChooser", {intent, std::string("Share Via")});
  AndroidBridge::callMethod(activity, "startActivity", {chooser});
  // Where there is no share sheet the player can still paste the link.
  Platform::copyToClipboard(body);
}

}  // namespace cb
