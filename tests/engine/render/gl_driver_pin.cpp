/*
 * Lists the shared objects loaded at the moment of the call, picks the GL stack's by path and
 * reopens each, so it must run after a context has brought the driver in.
 */
#include "tests/engine/render/gl_driver_pin.h"

#include <dlfcn.h>
#include <link.h>

#include <string>
#include <string_view>
#include <vector>

namespace cb::test {
namespace {

// Matches anywhere in the path, so "/usr/lib/dri/x_dri.so" counts through its folder alone.
bool isGlDriver(std::string_view path) {
  for (std::string_view part : {"/dri/", "libEGL", "libGLX", "libGLdispatch", "libglapi", "libgbm", "libLLVM",
                                "libgallium", "libdrm", "libwayland", "libX11", "libxcb"}) {
    if (path.find(part) != std::string_view::npos) return true;
  }
  return false;
}

}  // namespace

void pinLoadedGlDrivers() {
  std::vector<std::string> paths;
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void* out) {
        if (info->dlpi_name && isGlDriver(info->dlpi_name)) {
          static_cast<std::vector<std::string>*>(out)->emplace_back(info->dlpi_name);
        }
        // Zero continues the walk; any other value would end it at this object.
        return 0;
      },
      &paths);
  // RTLD_NOLOAD only touches what is already loaded; RTLD_NODELETE keeps it mapped.
  for (const std::string& p : paths) dlopen(p.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}

}  // namespace cb::test
