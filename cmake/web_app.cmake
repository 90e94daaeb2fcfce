# The browser build's link of the `heist` executable: heist.js, heist.wasm and heist.data (the
# assets and the font, packed) for web/index.html. Included from src/app when EMSCRIPTEN is set.
set(web_dir "${PROJECT_SOURCE_DIR}/web")
# CMake mangles a `$` in a link flag: the library functions SDL's audio and timers call from
# JavaScript go in through a response file.
file(WRITE "${CMAKE_CURRENT_BINARY_DIR}/web_library_funcs.json"
     "[\"$autoResumeAudioContext\", \"$dynCall\"]")

# What the data file holds, laid out as the game sees it: /assets and the font at the desktop's
# path (one folder packed: CMake folds a repeated --preload-file into one).
set(pack_dir "${CMAKE_CURRENT_BINARY_DIR}/web_pack")
file(GLOB_RECURSE pack_sources CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/assets/*")
get_filename_component(font_dir "${HEIST_WEB_FONT}" DIRECTORY)
add_custom_command(
  OUTPUT "${pack_dir}.stamp"
  COMMAND ${CMAKE_COMMAND} -E rm -rf "${pack_dir}"
  COMMAND ${CMAKE_COMMAND} -E copy_directory "${PROJECT_SOURCE_DIR}/assets" "${pack_dir}/assets"
  COMMAND ${CMAKE_COMMAND} -E make_directory "${pack_dir}${font_dir}"
  COMMAND ${CMAKE_COMMAND} -E copy "${HEIST_WEB_FONT}" "${pack_dir}${HEIST_WEB_FONT}"
  COMMAND ${CMAKE_COMMAND} -E touch "${pack_dir}.stamp"
  DEPENDS ${pack_sources} "${HEIST_WEB_FONT}"
  COMMENT "staging the browser build's data file")
add_custom_target(heist_web_pack DEPENDS "${pack_dir}.stamp")
add_dependencies(heist heist_web_pack)

target_link_options(heist PRIVATE
  -sUSE_SDL=0 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864 -sTOTAL_STACK=1048576
  -sFORCE_FILESYSTEM=1 -lidbfs.js
  -sEXIT_RUNTIME=0 -sINVOKE_RUN=0 -sENVIRONMENT=web
  # The frame loop gives the page its turn at each animation frame from inside the game's own
  # loops (play, scripts, a scene's loading screen): asyncify unwinds and rewinds them.
  -sASYNCIFY=1 -sASYNCIFY_STACK_SIZE=262144 "-sASYNCIFY_IMPORTS=[\"heist_wait_frame\"]"
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_CURRENT_BINARY_DIR}/web_library_funcs.json"
  "-sEXPORTED_RUNTIME_METHODS=[\"FS\",\"IDBFS\",\"callMain\",\"stringToUTF8\",\"lengthBytesUTF8\",\"UTF8ToString\",\"addRunDependency\",\"removeRunDependency\"]"
  "-sEXPORTED_FUNCTIONS=[\"_main\",\"_heist_web_state\",\"_heist_web_back\",\"_heist_web_rect\",\"_malloc\",\"_free\"]"
  "SHELL:--js-library ${web_dir}/heist_library.js"
  "SHELL:--preload-file ${pack_dir}@/")
set_property(TARGET heist APPEND PROPERTY LINK_DEPENDS "${web_dir}/heist_library.js"
                                                       "${pack_dir}.stamp")
# The browser's measurement of mission 16 (app/web_bench.cpp) plays the benchmarks' chase.
target_include_directories(heist_app PRIVATE "${PROJECT_SOURCE_DIR}/bench")
