#pragma once
// The share button: the phone's share sheet with a link to the game's store page.
#include <string>

#include "engine/core/component.h"

namespace cb {

class ShareAppLink : public ComponentOf<ShareAppLink> {
 public:
  static constexpr const char* kTypeName = "ShareAppLink";

  std::string subject;
  std::string body;

  void shareText();

  static void describe(TypeBuilder<ShareAppLink>& t) {
    t.op("shareText", &ShareAppLink::shareText).field("subject", &ShareAppLink::subject).field("body", &ShareAppLink::body);
  }
};

}  // namespace cb
