#pragma once
// Opens addresses in the desktop's browser by running a helper program (xdg-open) with the
// address as one argument of its own. No shell is involved, so nothing in an address, or in
// a setting it came from, is ever read as a command.
#include <string>
#include <sys/types.h>
#include <vector>

#include "engine/platform/url_opener.h"

namespace cb {

class DesktopUrlOpener : public UrlOpener {
 public:
  // The program and any leading arguments; the address is added as the last argument.
  explicit DesktopUrlOpener(std::vector<std::string> command = {"xdg-open"});
  ~DesktopUrlOpener() override;
  DesktopUrlOpener(const DesktopUrlOpener&) = delete;
  DesktopUrlOpener& operator=(const DesktopUrlOpener&) = delete;

  bool open(const std::string& url) override;

  // Helpers still running. Finished ones are collected at every open, without waiting.
  std::size_t running();
  // Blocks until every helper has finished; for tests and shutdown.
  void waitForAll();

 private:
  void collectFinished();

  std::vector<std::string> command_;
  std::vector<pid_t> children_;
};

}  // namespace cb
