#pragma once
// What the autopilot is told about the game it plays: the tags it looks for, the names of
// the fields that say a fighter is down, the input it has (the same axes and buttons a
// player's keys, stick and buttons feed) and how it likes to fight. The defaults are this
// game's names; nothing here reaches into game code.
#include <string>
#include <vector>

namespace cb {

struct AutopilotSettings {
  // What it sees.
  std::string heroTag = "Player";
  std::string enemyTag = "Enemy";
  // A fighter whose component has one of these registered flags set is down...
  std::vector<std::string> deadFlags = {"isDead", "dead"};
  // ... and so is one with one of these registered numbers at 0 or below.
  std::vector<std::string> healthFields = {"power", "currentHealth"};
  // A registered field, on one of the hero's components, naming the object whose view the
  // stick is relative to (a third-person motor's camera). Without one: the world's axes.
  std::string cameraField = "cameraTransform";
  // A registered number (degrees about up, 0 along +z) saying which way the stick's "up"
  // walks the hero now; it wins over the camera, since a motor may keep a held push's way
  // while its camera turns.
  std::string steeringField = "steeringYaw";
  // The object whose shown fill is the special attack still recharging.
  std::string specialCover = "LoadingCover";
  // An object that, while shown, is read before anything is played (the level's story over
  // hidden controls): it lets go of everything and waits for it to go.
  std::string waitWhileShown = "StoryBox";
  // Where to go once no enemy stands: the first of these tags with a shown object, its
  // nearest (the safe house, else the checkpoint on the way there).
  std::vector<std::string> goalTags = {"SafePlace", "CheckPoint"};
  // A hero carrying a component of this type crushes by jumping among its enemies.
  std::string crushComponent = "MonsterPlayer";
  // Buttons it presses while the object of that name shows: the change into the monster,
  // and the lift of a car in reach.
  struct ShownPress {
    std::string object;
    std::string button;
  };
  std::vector<ShownPress> pressWhenShown = {{"MonsterButton", "Transform"}, {"LiftButton", "Lift"}};

  // What it touches.
  std::string horizontalAxis = "Horizontal";
  std::string verticalAxis = "Vertical";
  std::string punchButton = "Punch";
  std::string kickButton = "Kick";
  std::string specialButton = "Special";
  std::string jumpButton = "Jump";

  // How it fights (metres, degrees, seconds of game time).
  float strikeDistance = 1.0f;    // ground distance from which it stands and strikes
  float engagedSlack = 0.5f;      // further than that before it walks after a backing enemy
  float facingAngle = 30.0f;      // strikes only at an enemy this close to straight ahead at
                                  // the strike distance...
  float closeFacingAngle = 70.0f; // ... this close when it is as near as closeRange...
  float closeRange = 0.4f;
  float pointBlank = 0.1f;        // ... and any way at all when nearer than this
  float turnPush = 0.3f;          // the stick's tilt when it only turns to face
  float closeInPush = 0.5f;       // the tilt that closes on an enemy just out of reach
  double strikeInterval = 0.4;    // between two presses of punch or kick
  float specialRadius = 2.5f;     // enemies this close make a special worth spending
  double specialInterval = 1.5;   // never two specials closer than this
  double specialSwing = 1.5;      // no other blow until the special's swing has struck
  double jumpInterval = 12.0;     // a jump now and then on a long walk (a jump is slower)
  float jumpMinDistance = 5.0f;   // only when the enemy is this far
  double routeInterval = 0.25;    // how often the way along the streets is asked again
  double stuckCheck = 0.75;       // how often progress is checked while walking
  float stuckProgress = 0.4f;     // metres that count as progress in that time
  double sidestepTime = 0.6;      // how long it steps aside when stuck
  float crushRadius = 2.2f;       // enemies this close are worth a crushing jump...
  double crushInterval = 1.6;     // ... this often
  double pressInterval = 1.0;     // between two presses of one of the pressWhenShown buttons
};

}  // namespace cb
