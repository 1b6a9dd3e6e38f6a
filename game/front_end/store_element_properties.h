#pragma once
// One hero of the hero store: name, price, attribute picture and the model shown while it
// is on show.
#include <string>

#include "engine/core/ref.h"

namespace cb {

class Image;

struct StoreElementProperties_ {
  std::string Name_;
  float Price_ = 0.0f;
  Ref<Image> Props;  // a picture: its look is put on the store's attribute image
  ObjectRef Element_;
};

}  // namespace cb
