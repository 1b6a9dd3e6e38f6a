/*
 * Registers handlers that let a script read and steer the advertising service and read the
 * platform's opened addresses. The small helpers turn the service's own records into JSON, so each
 * handler only checks its fields, calls the service and passes on the answer. A handler refuses a
 * command by throwing ScriptError, which ScriptRunner::runLine turns into a failed reply.
 */
#include "engine/scripting/ads_commands.h"

#include "engine/platform/advertising_service.h"
#include "engine/platform/platform.h"
#include "engine/scripting/script_runner.h"

namespace cb {
namespace {

using Json = ScriptRunner::Json;

Json cardJson(const std::optional<AdCard>& card) {
  // With no card this gives JSON null, so "card" is still present in the state and a script can
  // expect it to be null.
  if (!card) return nullptr;
  return Json{{"kind", adKindName(card->kind)},
              {"request", card->request},
              {"secondsLeft", card->secondsLeft},
              {"rewardEarned", card->rewardEarned},
              {"network", card->network}};
}

Json stateJson(const AdvertisingService& ads) {
  return Json{{"mode", adModeName(ads.mode())},
              {"started", ads.started()},
              {"card", cardJson(ads.currentCard())},
              {"banner", ads.bannerShowing()}};
}

Json recordJson(const AdRecord& r) {
  Json j{{"request", r.request}, {"kind", adKindName(r.kind)}, {"time", r.time}, {"result", r.shown ? "shown" : "refused"}};
  if (!r.why.empty()) j["why"] = r.why;
  // Left out when the record holds no outcome, which keeps an unknown result apart from a false
  // one.
  if (r.completed) j["completed"] = *r.completed;
  return j;
}

}  // namespace

// The handlers keep references, so the platform too must live as long as the runner can call them.
void addAdvertisingCommands(ScriptRunner& runner, AdvertisingService& ads, Platform& platform) {
  runner.addCommand("ads", [&ads](const Json& cmd) {
    if (auto it = cmd.find("mode"); it != cmd.end()) {
      if (!it->is_string()) throw ScriptError{"field \"mode\" must be a string"};
      const std::string mode = it->get<std::string>();
      if (!ads.setMode(mode)) {
        throw ScriptError{"unknown ads mode \"" + mode + "\" (known: " + adModeNames() + "); kept " +
                          adModeName(ads.mode())};
      }
    }
    return stateJson(ads);
  });
  runner.addCommand("ads.log", [&ads](const Json&) {
    Json list = Json::array();
    for (const AdRecord& r : ads.records()) list.push_back(recordJson(r));
    return Json{{"requests", list}};
  });
  runner.addCommand("ads.close", [&ads](const Json&) {
    // A copy taken before closing, because the reply still names the card's kind and request once
    // it is gone.
    const std::optional<AdCard> card = ads.currentCard();
    if (!card || !ads.closeCard()) throw ScriptError{"no advert card is showing"};
    return Json{{"closed", adKindName(card->kind)}, {"request", card->request}};
  });
  runner.addCommand("urls", [&platform](const Json&) { return Json{{"urls", platform.openedUrls()}}; });
}

std::string advertisingCommandsUsage() {
  return R"(  {"cmd":"ads"}  {"cmd":"ads","mode":"interactive|none|complete|skip"}   advert mode and open card
  {"cmd":"ads.log"}                 every advert request: kind, time, shown/refused and why, completed
  {"cmd":"ads.close"}               close the open advert card
  {"cmd":"urls"}                    web addresses opened so far
)";
}

}  // namespace cb
