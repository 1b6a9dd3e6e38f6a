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
  Platform& platform = Platform::of(engine());
  AndroidBridge& bridge = bridge.of(engine());
  subject = " Get this fantastic Game : " + platform.productName();
  body = Settings::of(engine()).storePageUrl();
  const BridgeObject intent = bridge.createObject(kIntent);
  bridge.callMethod(intent, "setAction", {bridge.readStaticField(kIntent, "ACTION_SEND")});
  bridge.callMethod(intent, "setType", {std::string("text/plain")});
  bridge.callMethod(intent, "putExtra", {bridge.readStaticField(kIntent, "EXTRA_SUBJECT"), subject});
  bridge.callMethod(intent, "putExtra", {bridge.readStaticField(kIntent, "EXTRA_TEXT"), body});
  const BridgeObject activity = bridge.readStaticObject(kPlayer, "currentActivity", kActivity);
  const BridgeObject chooser = bridge.callStaticMethod(kIntent, "createChooser", {intent, std::string("Share Via")});
  bridge.callMethod(activity, "startActivity", {chooser});
  // Where there is no share sheet the player can still paste the link.
  platform.copyToClipboard(body);
}

}  // namespace cb
