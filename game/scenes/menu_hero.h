#pragma once
// The chosen hero standing in the city behind the main menu, framed in `stage`: an empty
// box of the menu laid out where no button lies, on every shape of screen.
namespace cb {

class GameObject;
class World;

void buildHeroOnShow(World& world, GameObject& stage);

}  // namespace cb
