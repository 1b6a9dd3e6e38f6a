#pragma once
// How adverts behave in this run. "interactive": cards wait for the player. "none": no
// advert is ever available. "complete": a rewarded video runs to its end and closes itself,
// an interstitial closes after 2 s. "skip": every card is closed early after 1 s, so a
// rewarded video is never completed. The last three exist for tests, demos and QA.
#include <optional>
#include <string_view>

namespace cb {

enum class AdMode { Interactive, None, Complete, Skip };

const char* adModeName(AdMode mode);
std::optional<AdMode> adModeFromName(std::string_view name);
// "interactive, none, complete, skip", for messages.
const char* adModeNames();

}  // namespace cb
