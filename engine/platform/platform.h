#pragma once
// What the game asks of the device it runs on: open a web address, quit, its own identity.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/url_opener.h"

namespace cb {

class Platform {
 public:
  // Only http and https addresses are opened; anything else is refused with a log line, so
  // a setting can never become a command. An empty address opens nothing. True when the
  // address was handed to the opener.
  static bool openUrl(std::string url);
  // Every address handed to the opener this run, oldest first.
  static const std::vector<std::string>& openedUrls();
  // The default opener is headless; the desktop app sets a DesktopUrlOpener. Null restores it.
  static void setOpener(std::unique_ptr<UrlOpener> opener);

  // Empty when the address may be opened, otherwise why not.
  static std::string refusal(std::string_view url);

  // The app loop reads this and ends after the frame.
  static void quit();
  static bool quitRequested();

  // Puts text on the system clipboard (the desktop sets where it goes); the last text is
  // kept so headless runs and tests can read what was copied.
  static void copyToClipboard(std::string text);
  static const std::string& clipboard();
  static void setClipboardSink(std::function<void(const std::string&)> sink);

  static std::string appIdentifier();
  static std::string productName();

  // Back to a fresh run: headless opener, no addresses, no quit. For tests.
  static void reset();
};

}  // namespace cb
