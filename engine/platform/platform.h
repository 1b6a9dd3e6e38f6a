#pragma once
// What the game asks of the device it runs on: open a web address, quit, its own identity.
// Each engine has its own (Platform::of): the addresses it opened, its quit, its clipboard.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/platform/url_opener.h"

namespace cb {

class Engine;

class Platform {
 public:
  explicit Platform(Engine& engine) : engine_(engine) {}
  static Platform& of(Engine& engine);

  // Only http and https addresses are opened; anything else is refused with a log line, so
  // a setting can never become a command. An empty address opens nothing. True when the
  // address was handed to the opener.
  bool openUrl(std::string url);
  // Every address handed to the opener this run, oldest first.
  const std::vector<std::string>& openedUrls() const { return opened_; }
  // The default opener is headless; the desktop app sets a DesktopUrlOpener. Null restores it.
  void setOpener(std::unique_ptr<UrlOpener> opener);

  // Empty when the address may be opened, otherwise why not.
  static std::string refusal(std::string_view url);

  // The app loop reads this and ends after the frame.
  void quit();
  bool quitRequested() const { return quit_; }

  // Puts text on the system clipboard (the desktop sets where it goes); the last text is
  // kept so headless runs and tests can read what was copied.
  void copyToClipboard(std::string text);
  const std::string& clipboard() const { return clipboard_; }
  void setClipboardSink(std::function<void(const std::string&)> sink) { clipboardSink_ = std::move(sink); }

  // From the engine's settings.
  std::string appIdentifier() const;
  std::string productName() const;

 private:
  Engine& engine_;
  std::unique_ptr<UrlOpener> opener_ = std::make_unique<HeadlessUrlOpener>();
  std::vector<std::string> opened_;
  bool quit_ = false;
  std::string clipboard_;
  std::function<void(const std::string&)> clipboardSink_;
};

}  // namespace cb
