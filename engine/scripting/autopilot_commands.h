#pragma once
// Scenario script commands for the autopilot and for determinism checks:
//   {"cmd":"autopilot"}              -> whether it is on, what it is after, what it pressed
//   {"cmd":"autopilot","on":true}    switches it on (false: off, letting go of the stick)
//   {"cmd":"hash"}                   -> {"hash":"16 hex digits","objects":N,"fields":M}, the
//                                       state of the world (positions, health, animators,
//                                       counters); add "objects":true for each top object's own
//   {"cmd":"seed","value":S}         reseeds the random source; without "value" reads the seed
#include <string>

namespace cb {

class Engine;
class ScriptRunner;

// The engine must outlive the runner's use of these commands.
void addAutopilotCommands(ScriptRunner& runner, Engine& engine);
void addHashCommands(ScriptRunner& runner, Engine& engine);

// The lines above, for a usage message.
std::string autopilotCommandsUsage();

}  // namespace cb
