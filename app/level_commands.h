#pragma once
// Scenario script commands for playing whole levels (the soak plays every level this way):
//   {"cmd":"outcome"}              -> the level being played: "state" ("playing", "won",
//                                     "lost"), "level", "timer", "clockLeft", "defeated",
//                                     "total", "heroFell"
//   {"cmd":"play","limit":300}     plays until the level is won or lost, or "limit" seconds
//                                     have passed; answers as "outcome", with "seconds" of
//                                     game time played
#include <string>

namespace cb {

class Engine;
class ScriptRunner;

// The engine must outlive the runner's use of these commands.
void addLevelCommands(ScriptRunner& runner, Engine& engine, double frameTime);

// The lines above, for a usage message.
std::string levelCommandsUsage();

}  // namespace cb
