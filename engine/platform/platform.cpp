/*
 * Opens web addresses, notes a request to quit and keeps copied text, all per engine. An address
 * passes the checks in refusal before the current opener sees it, and joins the opened list only
 * when that opener accepts it. The identity strings are read from the engine's Settings on each
 * call, so replaced settings show at once.
 */
#include "engine/platform/platform.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "engine/core/log.h"
#include "engine/platform/settings.h"
#include "engine/runtime/engine.h"

namespace cb {
namespace {

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  // The length check above matters: equal reads as many characters from the text as the prefix
  // has. The casts keep bytes above 0x7f from reaching tolower as negative values, which is
  // undefined.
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
    // Bytes from 0x80 up pass, so UTF-8 text is not refused here.
    if (u <= 0x20 || u == 0x7f) return "the address holds a space or control character";
  }
  return {};
}

Platform& Platform::of(Engine& engine) { return engine.service<Platform>(); }

bool Platform::openUrl(std::string url) {
  if (url.empty()) {
    engine_.log().debug("Platform: no address to open");
    return false;
  }
  if (const std::string why = refusal(url); !why.empty()) {
    engine_.log().warning("Platform: refused to open \"" + printable(url) + "\": " + why);
    return false;
  }
  engine_.log().info("Platform: opening " + url);
  if (!opener_->open(url)) return false;
  opened_.push_back(std::move(url));
  return true;
}

void Platform::setOpener(std::unique_ptr<UrlOpener> opener) {
  // The opener is never left null, because openUrl calls it without checking.
  opener_ = opener ? std::move(opener) : std::make_unique<HeadlessUrlOpener>();
}

void Platform::quit() {
  if (!quit_) engine_.log().info("Platform: quit requested");
  quit_ = true;
}

std::string Platform::appIdentifier() const { return Settings::of(engine_).get().appIdentifier; }
std::string Platform::productName() const { return Settings::of(engine_).get().productName; }

void Platform::copyToClipboard(std::string text) {
  clipboard_ = std::move(text);
  if (clipboardSink_) clipboardSink_(clipboard_);
}

}  // namespace cb
