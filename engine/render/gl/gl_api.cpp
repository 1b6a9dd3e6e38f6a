/*
 * Fills the table of function pointers by expanding the shared list into one lookup per name,
 * stopping at the first that comes back null.
 */
#include "engine/render/gl/gl_api.h"

namespace cb::gl {

bool Api::load(ProcLoader loader, const char** missing) {
  if (!loader) return false;
// The return leaves load itself, so pointers found before a failure stay set.
#define CB_GL_LOAD(type, name)                                                  \
  name = reinterpret_cast<type>(loader("gl" #name));                            \
  if (!name) {                                                                  \
    if (missing) *missing = "gl" #name;                                         \
    return false;                                                               \
  }
  CB_GL_FUNCTIONS(CB_GL_LOAD)
#undef CB_GL_LOAD
  return true;
}

}  // namespace cb::gl
