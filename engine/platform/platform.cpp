#include "engine/platform/platform.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "engine/core/log.h"
#include "engine/platform/settings.h"

namespace cb {
namespace {

struct PlatformState {
  std::unique_ptr<UrlOpener> opener = std::make_unique<HeadlessUrlOpener>();
  std::vector<std::string> opened;
  bool quit = false;
  std::string clipboard;
  std::function<void(const std::string&)> clipboardSink;
};

PlatformState& state() {
  static PlatformState s;
  return s;
}

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  return std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
  });
}

// A refused address is shown in the log with its control characters masked, so it cannot
// forge log lines of its own.
std::string printable(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7f) c = '?';
  }
  return out;
}

}  // namespace

bool HeadlessUrlOpener::open(const std::string& url) {
  Log::info("Platform: headless run, nothing opened for " + url);
  return true;
}

std::string Platform::refusal(std::string_view url) {
  std::string_view rest;
  if (startsWithNoCase(url, "https://")) {
    rest = url.substr(8);
  } else if (startsWithNoCase(url, "http://")) {
    rest = url.substr(7);
  } else {
    return "only http and https addresses are opened";
  }
  if (rest.empty() || rest.front() == '/') return "the address names no host";
  for (char c : url) {
    const auto u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u == 0x7f) return "the address holds a space or control character";
  }
  return {};
}

bool Platform::openUrl(std::string url) {
  if (url.empty()) {
    Log::debug("Platform: no address to open");
    return false;
  }
  if (const std::string why = refusal(url); !why.empty()) {
    Log::warning("Platform: refused to open \"" + printable(url) + "\": " + why);
    return false;
  }
  PlatformState& s = state();
  Log::info("Platform: opening " + url);
  if (!s.opener->open(url)) return false;
  s.opened.push_back(std::move(url));
  return true;
}

const std::vector<std::string>& Platform::openedUrls() { return state().opened; }

void Platform::setOpener(std::unique_ptr<UrlOpener> opener) {
  state().opener = opener ? std::move(opener) : std::make_unique<HeadlessUrlOpener>();
}

void Platform::quit() {
  if (!state().quit) Log::info("Platform: quit requested");
  state().quit = true;
}

bool Platform::quitRequested() { return state().quit; }

std::string Platform::appIdentifier() { return Settings::get().appIdentifier; }
std::string Platform::productName() { return Settings::get().productName; }

void Platform::reset() {
  PlatformState& s = state();
  s.opener = std::make_unique<HeadlessUrlOpener>();
  s.opened.clear();
  s.quit = false;
  s.clipboard.clear();
  s.clipboardSink = nullptr;
}

void Platform::copyToClipboard(std::string text) {
  PlatformState& s = state();
  s.clipboard = std::move(text);
  if (s.clipboardSink) s.clipboardSink(s.clipboard);
}

const std::string& Platform::clipboard() { return state().clipboard; }

void Platform::setClipboardSink(std::function<void(const std::string&)> sink) { state().clipboardSink = std::move(sink); }

}  // namespace cb
