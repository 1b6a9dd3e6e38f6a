#pragma once
// A scenario command for taps on the screen, as a finger would make them, so scripts can
// check that what a player sees as a button is what a tap presses:
//   {"cmd":"tap","x":640,"y":40}   window pixels from the top-left of a 1280 x 720 screen
//                                  (or "width"/"height" for another size)
//   -> {"ok":true,"pressed":"VUICanvas/GameScreen/PauseButton"}, or ok:false if nothing is there
#include <string>

namespace cb {

class ScriptRunner;

void addInterfaceCommands(ScriptRunner& runner);
std::string interfaceCommandsUsage();

}  // namespace cb
