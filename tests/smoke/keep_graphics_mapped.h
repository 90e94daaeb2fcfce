// SDL unloads the GL and X libraries when a window closes; kept mapped, the leak checker can
// still name them, so the suppressions for their leaks at exit apply (ours are never
// suppressed). Windowed test drivers call this first.
#pragma once

#include <dlfcn.h>

namespace heist::smoke {

inline void keepGraphicsLibrariesMapped() {
  for (const char* lib :
       {"libGL.so.1", "libGLX_mesa.so.0", "libEGL.so.1", "libEGL_mesa.so.0",
        "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", "libX11.so.6", "libX11-xcb.so.1",
        "libXext.so.6", "libXcursor.so.1", "libXinerama.so.1", "libXi.so.6", "libXrandr.so.2",
        "libXss.so.1", "libXxf86vm.so.1", "libxkbcommon.so.0", "libxcb.so.1"})
    dlopen(lib, RTLD_LAZY | RTLD_NODELETE);
}

}  // namespace heist::smoke
