#pragma once
// One level as the gameplay scene holds it. Points are marker objects of the scene (their
// place and facing); Enemy entries are enemy templates.
#include <string>
#include <vector>

#include "engine/core/ref.h"

namespace cb {

struct Level {
  int Timer = 0;  // countdown start in seconds; 0 means no countdown
  ObjectRef PlayerPos;
  std::vector<ObjectRef> EnemyPos;
  std::vector<ObjectRef> Enemy;  // the template for the spawn point of the same index
  ObjectRef SafePlace;           // escape levels only
  ObjectRef CheckPointPos1;
  ObjectRef CheckPointPos2;
  ObjectRef CheckPointPos3;
  bool IsDialogeActive = false;
  bool PlayerParticpate = false;
  bool OtherParticpent = false;
  bool ButcherParticpent = false;
  std::vector<std::string> PlayerDialoge;
  std::vector<std::string> otherDialoge;
  std::vector<std::string> ButcherDialoge;
};

}  // namespace cb
