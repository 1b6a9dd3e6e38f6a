#pragma once
// What actually opens a web address. Platform::openUrl checks every address first, so an
// opener only ever sees http and https addresses.
#include <string>

namespace cb {

class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  // False when the address could not be handed on (the reason is logged).
  virtual bool open(const std::string& url) = 0;
};

// Headless runs and tests: nothing leaves the process; Platform keeps the list.
class HeadlessUrlOpener : public UrlOpener {
 public:
  bool open(const std::string& url) override;
};

}  // namespace cb
