# The browser build (emscripten): the libraries come from build/web-deps, made once by
# scripts/web/build_deps.sh from Debian's sources; the header-only ones are copied there too.
# Included from the top CMakeLists before any find_package when EMSCRIPTEN is set.
set(HEIST_WEB_DEPS "${PROJECT_SOURCE_DIR}/build/web-deps" CACHE PATH
    "where scripts/web/build_deps.sh put the browser build's libraries")
if(NOT EXISTS "${HEIST_WEB_DEPS}/.built-v1")
  message(FATAL_ERROR "no browser libraries in ${HEIST_WEB_DEPS}: run scripts/web/build_deps.sh")
endif()
list(PREPEND CMAKE_FIND_ROOT_PATH "${HEIST_WEB_DEPS}")
list(PREPEND CMAKE_PREFIX_PATH "${HEIST_WEB_DEPS}")

# The toolchain's C++ library keeps coroutines under std::experimental; web/include names them.
include_directories(BEFORE SYSTEM "${PROJECT_SOURCE_DIR}/web/include")
add_compile_options(-fcoroutines-ts)

# Thrown parse errors (CLI11, nlohmann-json) must be caught, as on the desktop.
add_compile_options(-fexceptions -sUSE_SDL=0)
add_link_options(-fexceptions)

# Header-only libraries, as imported targets of the names the desktop's packages give.
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE "${HEIST_WEB_DEPS}/include")
add_library(CLI11::CLI11 INTERFACE IMPORTED)
target_include_directories(CLI11::CLI11 SYSTEM INTERFACE "${HEIST_WEB_DEPS}/include")
add_library(fmt::fmt INTERFACE IMPORTED)
target_include_directories(fmt::fmt SYSTEM INTERFACE "${HEIST_WEB_DEPS}/include")
target_compile_definitions(fmt::fmt INTERFACE FMT_HEADER_ONLY=1)
# stb lives beside them; the desktop finds it in /usr/include.
include_directories(SYSTEM "${HEIST_WEB_DEPS}/include")
# The font the interface draws with is packed into the page's data at the desktop's path.
set(HEIST_WEB_FONT "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf")
