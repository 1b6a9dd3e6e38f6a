#pragma once
// One hero of the showroom (the record keeps its historical name): its model on the stand,
// its information panel, its price and lock, and the hats and glasses on the model.
#include <array>
#include <string>

#include "engine/core/ref.h"

namespace cb {

struct Cars {
  std::string CarName;
  ObjectRef Car;  // the model on the stand
  ObjectRef CarProperties;
  int carPrice = 0;
  bool isPurchased = false;
  ObjectRef Shades1, Shades2, Shades3, Shades4;
  ObjectRef OriginalHat;
  ObjectRef Hat1, Hat2, Hat3, Hat4;
  ObjectRef Lock;

  std::array<ObjectRef, 4> shades() const { return {Shades1, Shades2, Shades3, Shades4}; }
  std::array<ObjectRef, 4> hats() const { return {Hat1, Hat2, Hat3, Hat4}; }
};

}  // namespace cb
