# The libraries of the web build under the names the desktop build finds them by: static wasm
# builds from Debian's source packages (scripts/web-sysroot.sh), one prefix each, all of them in
# CMAKE_FIND_ROOT_PATH; emscripten's own OpenAL on Web Audio; the header-only libraries from the
# machine's packages.

function(tr_web_library target library header)
  string(MAKE_C_IDENTIFIER ${library} id)
  find_library(TR_WEB_${id} NAMES ${library} REQUIRED)
  find_path(TR_WEB_${id}_INCLUDE ${header} PATH_SUFFIXES SDL2 freetype2 REQUIRED)
  add_library(${target} STATIC IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES IMPORTED_LOCATION ${TR_WEB_${id}} SYSTEM OFF)
  # With -I, ahead of emscripten's own include/SDL (SDL 1), which would shadow SDL2's headers.
  target_include_directories(${target} INTERFACE ${TR_WEB_${id}_INCLUDE})
  # <SDL2/SDL.h> as well as <SDL.h>.
  if(TR_WEB_${id}_INCLUDE MATCHES "/SDL2$")
    get_filename_component(parent ${TR_WEB_${id}_INCLUDE} DIRECTORY)
    target_include_directories(${target} INTERFACE ${parent})
  endif()
  target_link_libraries(${target} INTERFACE ${ARGN})
endfunction()

tr_web_library(SDL2::SDL2 SDL2 SDL.h)
tr_web_library(tr_web_freetype freetype ft2build.h)
tr_web_library(PkgConfig::SDL2_TTF SDL2_ttf SDL_ttf.h SDL2::SDL2 tr_web_freetype)
tr_web_library(PkgConfig::SDL2_IMAGE SDL2_image SDL_image.h SDL2::SDL2)
tr_web_library(box2d::box2d box2d box2d/box2d.h)
tr_web_library(SQLite::SQLite3 sqlite3 sqlite3.h)

add_library(OpenAL::OpenAL INTERFACE IMPORTED GLOBAL)
target_link_libraries(OpenAL::OpenAL INTERFACE -lopenal)

find_path(TR_WEB_HOST_HEADERS glm/glm.hpp REQUIRED)
foreach(target glm::glm spdlog::spdlog fmt::fmt nlohmann_json::nlohmann_json)
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  # As system headers: glm alone gives hundreds of deprecation warnings under C++20.
  target_include_directories(${target} SYSTEM INTERFACE ${TR_WEB_HOST_HEADERS})
endforeach()
target_compile_definitions(fmt::fmt INTERFACE FMT_HEADER_ONLY)

# No threads on the web: HTTP is the browser's fetch, and everything runs on the main thread.
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)

# libc++ 13 lacks parts of C++20 the game uses (<coroutine> among them): one header of ours,
# included ahead of every file.
set(TR_WEB_COMPAT ${PROJECT_SOURCE_DIR}/src/engine/platform/web/compat)
add_compile_options(-isystem ${TR_WEB_COMPAT} "SHELL:-include ${TR_WEB_COMPAT}/LibcxxCompat.h"
                    -fexceptions)
add_link_options(-fexceptions -sALLOW_MEMORY_GROWTH=1)
