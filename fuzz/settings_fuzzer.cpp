// settings.json: the game's identity and service settings.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/log.h"
#include "engine/platform/settings.h"
#include "engine/resources/data_node.h"

// Parses the input as a settings document and, only when that succeeds, builds the settings from
// its root and asks them for the store page address.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  cb::Log::setEcho(false);
  const auto doc = cb::DataDocument::parse("settings.json", std::string(reinterpret_cast<const char*>(data), size));
  if (doc) {
    const cb::SettingsData s = cb::SettingsData::fromDocument(doc->root());
    (void)s.storePageUrl();
  }
  return 0;
}
