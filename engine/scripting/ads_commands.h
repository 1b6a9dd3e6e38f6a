#pragma once
// Scenario script commands for the advertising service and the web addresses the game
// opened, so QA and tests can steer adverts and see what a button sent the player to:
//   {"cmd":"ads"}                       -> the mode, whether the service started, the open card
//   {"cmd":"ads","mode":"complete"}     sets the mode (interactive, none, complete, skip)
//   {"cmd":"ads.log"}                   -> every request: kind, time, shown or refused and why, completed
//   {"cmd":"ads.close"}                 closes the open card (the player's close button)
//   {"cmd":"urls"}                      -> the web addresses opened so far
#include <string>

namespace cb {

class Platform;

class AdvertisingService;
class ScriptRunner;

// The service must outlive the runner's use of these commands.
void addAdvertisingCommands(ScriptRunner& runner, AdvertisingService& ads, Platform& platform);

// The lines above, for a usage message.
std::string advertisingCommandsUsage();

}  // namespace cb
