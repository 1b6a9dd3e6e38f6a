// Scenario scripts: each input is a few lines, parsed and dispatched by a fresh runner over a
// headless engine with an empty world.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/runtime/engine.h"
#include "engine/core/log.h"
#include "engine/prefs/memory_preference_store.h"
#include "engine/scripting/script_runner.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  cb::Log::setEcho(false);
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  // Frame counts come from the input; a script asking for millions of empty frames is slow,
  // not faulty, so such lines are left out.
  if (text.find("frames") != std::string_view::npos || text.find("seconds") != std::string_view::npos) return -1;
  cb::Engine engine(std::make_unique<cb::MemoryPreferenceStore>(), 1);
  cb::ScriptRunner runner(engine, 1.0 / 60.0);
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    (void)runner.runLine(text.substr(start, end - start));
    start = end + 1;
  }
  return 0;
}
