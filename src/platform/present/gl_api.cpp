/*
 * Looks up each listed GL function by name and stores its pointer.
 */
#include "platform/present/gl_api.h"

#include <SDL.h>

namespace engine::gl {

bool Api::load(std::string& error) {
// An early return leaves the later pointers null, so nothing may be called after a failure.
#define HEIST_GL_LOAD(type, name)                                   \
  name = reinterpret_cast<type>(SDL_GL_GetProcAddress("gl" #name)); \
  if (!name) {                                                      \
    error = "the OpenGL function gl" #name " is missing";           \
    return false;                                                   \
  }
  HEIST_GL_FUNCTIONS(HEIST_GL_LOAD)
#undef HEIST_GL_LOAD
  return true;
}

}  // namespace engine::gl
