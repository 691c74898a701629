# The web page in ${CMAKE_BINARY_DIR}/dist: the game compiled to wasm with its files (the game
# list and a subset of DejaVu Sans to the characters the game draws), the page, the web app
# manifest with icons rendered from the game's vector art, and a service worker that keeps the
# build for offline starts. Any static web server can serve the folder.
set(WEB_DIST ${CMAKE_BINARY_DIR}/dist)
set(WEB_PAGE ${PROJECT_SOURCE_DIR}/src/engine/platform/web/page)
set(WEB_FILES ${CMAKE_BINARY_DIR}/web-files)
set(WEB_FONT ${WEB_FILES}/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
# Debian's Python, which has python3-fonttools (not one that a version manager put first).
find_program(DEBIAN_PYTHON3 python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
find_program(NODE node REQUIRED NO_CMAKE_FIND_ROOT_PATH)
set(WEB_SOURCE_FONT /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)

# Every text the game shows is in printable ASCII; Latin-1 covers names typed by players.
add_custom_command(OUTPUT ${WEB_FONT}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${WEB_FILES}/usr/share/fonts/truetype/dejavu
  COMMAND ${DEBIAN_PYTHON3} -m fontTools.subset ${WEB_SOURCE_FONT} --unicodes=U+0020-007E,U+00A0-00FF
          --layout-features=kern --output-file=${WEB_FONT}
  DEPENDS ${WEB_SOURCE_FONT}
  COMMENT "Subsetting DejaVu Sans for the web")
file(GLOB_RECURSE WEB_ASSETS CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/*)
add_custom_command(OUTPUT ${WEB_FILES}/assets.stamp
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${PROJECT_SOURCE_DIR}/assets ${WEB_FILES}/assets
  COMMAND ${CMAKE_COMMAND} -E touch ${WEB_FILES}/assets.stamp
  DEPENDS ${WEB_ASSETS})
add_custom_target(web_files DEPENDS ${WEB_FONT} ${WEB_FILES}/assets.stamp)

set(WEB_PRE_JS ${WEB_PAGE}/page.pre.js)
# The page counts its allocations (window.tumbleroost.allocations()), as the desktop's
# allocation test does: a frame of steady play allocates nothing.
add_executable(tumbleroost src/main_web.cpp bench/support/AllocationCounter.cpp)
target_link_libraries(tumbleroost PRIVATE tr_game)
add_dependencies(tumbleroost web_files)
set_target_properties(tumbleroost PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${WEB_DIST}
  LINK_DEPENDS "${WEB_PRE_JS};${WEB_FONT}")
target_link_options(tumbleroost PRIVATE
  -sFETCH=1 -lidbfs.js -sFORCE_FILESYSTEM=1 -sENVIRONMENT=web
  # SDL's renderer draws with WebGL 1 alone: turning on every extension the browser offers
  # would only slow the making of the canvas's context.
  -sGL_SUPPORT_AUTOMATIC_ENABLE_EXTENSIONS=0
  "SHELL:--pre-js ${WEB_PRE_JS}"
  "SHELL:--preload-file ${WEB_FILES}/assets@/assets"
  "SHELL:--preload-file ${WEB_FONT}@/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
  "-sEXPORTED_FUNCTIONS=_main,_malloc,_free,_tumbleroost_driver,_tumbleroost_hold,_tumbleroost_allocations,_tumbleroost_write_saves"
  "-sEXPORTED_RUNTIME_METHODS=ccall")

# The icons, drawn by the desktop's icon tool compiled to wasm and run under Node.
add_executable(tumbleroost_icons tools/IconRenderer.cpp)
target_link_libraries(tumbleroost_icons PRIVATE tr_game SDL2::SDL2 PkgConfig::SDL2_IMAGE)
target_link_options(tumbleroost_icons PRIVATE -sNODERAWFS=1 -sENVIRONMENT=node)
set(WEB_ICONS ${CMAKE_BINARY_DIR}/icons/hicolor)
add_custom_command(OUTPUT ${WEB_ICONS}/512x512/apps/com.orvo.tumbleroost.png
  COMMAND ${NODE} --no-experimental-fetch $<TARGET_FILE:tumbleroost_icons> ${CMAKE_BINARY_DIR}/icons
  DEPENDS tumbleroost_icons
  COMMENT "Rendering the web app icons")

# The page, the manifest, the icons and the service worker, whose cache is named by the build.
set(WEB_PAGE_FILES index.html manifest.webmanifest)
add_custom_command(OUTPUT ${WEB_DIST}/sw.js
  COMMAND ${CMAKE_COMMAND} -DPAGE=${WEB_PAGE} -DDIST=${WEB_DIST} -DICONS=${WEB_ICONS}
          -P ${PROJECT_SOURCE_DIR}/cmake/WebDist.cmake
  DEPENDS tumbleroost ${WEB_ICONS}/512x512/apps/com.orvo.tumbleroost.png
          ${WEB_PAGE}/index.html ${WEB_PAGE}/manifest.webmanifest ${WEB_PAGE}/sw.js
          ${PROJECT_SOURCE_DIR}/cmake/WebDist.cmake
          $<TARGET_FILE:tumbleroost>
  COMMENT "Assembling the web page")
add_custom_target(web_page ALL DEPENDS ${WEB_DIST}/sw.js)

if(TUMBLEROOST_TESTS)
  enable_testing()
  include(cmake/WebTests.cmake)
endif()
