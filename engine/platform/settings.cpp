/*
 * Turns the settings document into one typed record by laying the fields it has over built-in
 * defaults, then keeps that record for later calls. Loading happens on the first get, and
 * durations pass through a bounded read that reports bad values on their own field. A set or reset
 * changes what the next get returns.
 */
#include "engine/platform/settings.h"

#include <cmath>
#include <cstdio>
#include <optional>
#include <utility>

#include "engine/resources/resources.h"
#include "engine/runtime/engine.h"

namespace cb {
namespace {

void readString(const DataNode& node, std::string_view field, std::string& out) {
  // When the field gives no string, the default already in place stays.
  if (auto v = node.getString(field)) out = std::move(*v);
}

std::string shortNumber(double v) {
  char buf[32];
  // Six significant digits without trailing zeros: 3600.0 prints as "3600" and 0.5 as "0.5".
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}

// A duration the game divides by, waits on or counts down in whole seconds: negative values
// are a fault, and so is anything past an hour, which no pacing needs and which would not fit
// the counters it ends up in.
void readSeconds(const DataNode& node, std::string_view field, double& out) {
  readBoundedNumber(node, field, 0.0, kMaxSettingSeconds, out);
}

}  // namespace

bool readBoundedNumber(const DataNode& node, std::string_view field, double min, double max, double& out) {
  auto v = node.getFloat(field);
  if (!v) return false;
  const double value = static_cast<double>(*v);
  // This must come before the range tests: NaN compares false with both bounds and would otherwise
  // be stored.
  if (!std::isfinite(value)) {
    node.child(field).reportFault("is not a finite number; using " + shortNumber(out));
    return false;
  }
  if (value < min) {
    // The output still holds the default here, so -5 against a default of 180 is reported as "must
    // not be negative; using 180".
    node.child(field).reportFault((min == 0.0 ? std::string("must not be negative") : "is below " + shortNumber(min)) +
                                  "; using " + shortNumber(out));
    return false;
  }
  // Both bounds are inclusive: with a maximum of 3600, a value of 3600 is kept and 3601 is
  // reported.
  if (value > max) {
    node.child(field).reportFault("is above " + shortNumber(max) + "; using " + shortNumber(out));
    return false;
  }
  out = value;
  return true;
}

SettingsData SettingsData::fromDocument(const DataNode& root) {
  SettingsData s;
  if (!root.valid()) return s;
  readString(root, "appIdentifier", s.appIdentifier);
  readString(root, "productName", s.productName);
  readString(root, "storePagePrefix", s.storePagePrefix);
  readString(root, "developerPage", s.developerPage);
  readString(root, "privacyPolicyPage", s.privacyPolicyPage);
  readString(root, "facebookPage", s.facebookPage);
  readString(root, "twitterPage", s.twitterPage);
  if (auto pages = root.getStringList("otherGamePages")) s.otherGamePages = std::move(*pages);
  readString(root, "leaderboardId", s.leaderboardId);
  if (auto signedIn = root.getBool("leaderboardSignedIn")) s.leaderboardSignedIn = *signedIn;

  const DataNode ads = root.child("ads");
  // Without a valid "ads" node the whole group keeps its defaults.
  if (ads.valid()) {
    readString(ads, "mode", s.ads.mode);
    readSeconds(ads, "interstitialMinGapSeconds", s.ads.interstitialMinGapSeconds);
    readSeconds(ads, "interstitialQuietStartSeconds", s.ads.interstitialQuietStartSeconds);
    readSeconds(ads, "rewardedVideoSeconds", s.ads.rewardedVideoSeconds);
    readString(ads, "network", s.ads.network);
    // Newer than the other fields: a file without it keeps the default.
    if (ads.has("interstitialsWaitForFirstLevel")) {
      if (auto wait = ads.getBool("interstitialsWaitForFirstLevel")) s.ads.interstitialsWaitForFirstLevel = *wait;
    }
  }
  return s;
}

Settings& Settings::of(Engine& engine) { return engine.service<Settings>(); }

const SettingsData& Settings::get() {
  if (!data_) {
    std::optional<DataDocument> doc = Resources::of(engine_).load("settings");
    // A failed load stores the defaults too, so the file is not tried again on every call; only a
    // reset leads to another load.
    data_ = doc ? SettingsData::fromDocument(doc->root()) : SettingsData{};
  }
  return *data_;
}

// Called before the first get, this keeps the file from being loaded at all.
void Settings::set(SettingsData data) { data_ = std::move(data); }

void Settings::reset() { data_.reset(); }

}  // namespace cb
