/*
 * Passes the frame loop's calls to four C functions of the page in an Emscripten build, turning
 * their int answers into bool. In other builds the same calls return false or do nothing, so
 * callers need no #ifdef.
 */
#include "platform/present/web_page.h"

#ifdef __EMSCRIPTEN__
// The page's side lives in web/heist_library.js, linked into the browser build.
extern "C" {
int heist_wait_frame(void);
void heist_frame_ended(void);
int heist_context_lost(void);
int heist_take_context_restored(void);
}
#endif

namespace engine::web {

#ifdef __EMSCRIPTEN__
bool waitNextFrame() {
  return heist_wait_frame() != 0;
}
void frameEnded() {
  heist_frame_ended();
}
bool contextLost() {
  return heist_context_lost() != 0;
}
bool takeContextRestored() {
  return heist_take_context_restored() != 0;
}
#else
bool waitNextFrame() {
  return false;
}
void frameEnded() {}
bool contextLost() {
  return false;
}
bool takeContextRestored() {
  return false;
}
#endif

}  // namespace engine::web
