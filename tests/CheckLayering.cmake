cmake_minimum_required(VERSION 3.20)
# The folders of src/ and what each may include. Fails on a platform library header in gameplay
# code and on any include of a folder that its line below does not list.
#
# Layers, low to high: engine, platformservices, app, services, ui, flight, modes, shop, arcade,
# control, autoplay, scene. A folder includes those below it; every arrow that points up is
# named under "upward" with the reason it exists. The upward lists may only shrink: remove an
# arrow when its last include goes, never add one.

set(forbidden "SDL|AL/|box2d|sqlite3|curl/")

set(engine_may "")
set(platformservices_may "engine")
set(app_may "engine")
set(services_may "engine app")
set(ui_may "engine app")
set(flight_may "engine app ui")
set(modes_may "engine app ui flight")
set(shop_may "engine app services ui")
set(arcade_may "engine platformservices app")
set(control_may "engine app services ui flight shop arcade")
set(autoplay_may "engine platformservices app flight modes shop control")
set(scene_may "engine platformservices app services ui flight modes shop arcade control autoplay")

# Upward arrows. The game's pieces reach the controller's one instance to report outcomes and
# read the run's state (the character's death, a pole passed, a purchase, the arcade closing):
# that is how the game is built, until the controller hands them what they need at set-up.
set(flight_upward "control")
set(modes_upward "control shop")
set(shop_upward "control")
set(arcade_upward "control shop")

set(bad "")
foreach(dir platformservices app control flight modes autoplay shop services arcade ui scene engine)
  file(GLOB_RECURSE files ${SRC}/${dir}/*.h ${SRC}/${dir}/*.cpp)
  set(allowed ${${dir}_may} ${${dir}_upward} ${dir})
  string(REPLACE " " ";" allowed "${allowed}")
  foreach(f IN LISTS files)
    file(STRINGS ${f} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"](${forbidden})")
    if(lines AND NOT dir STREQUAL "engine")
      list(APPEND bad "${f}: platform header ${lines}")
    endif()
    file(STRINGS ${f} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[a-z]+/")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^[^\"]*\"([a-z]+)/.*$" "\\1" target "${line}")
      if(IS_DIRECTORY ${SRC}/${target} AND NOT target IN_LIST allowed)
        list(APPEND bad "${f}: ${dir} may not include ${target} (${line})")
      endif()
      list(APPEND ${dir}_used ${target})
    endforeach()
  endforeach()
  # An upward arrow that nothing uses any more goes from the table, so the table only shrinks.
  string(REPLACE " " ";" upward "${${dir}_upward}")
  foreach(target IN LISTS upward)
    if(NOT target IN_LIST ${dir}_used)
      list(APPEND bad "${dir}: the upward arrow to ${target} is no longer used, remove it")
    endif()
  endforeach()
endforeach()
if(bad)
  string(REPLACE ";" "\n" bad "${bad}")
  message(FATAL_ERROR "includes outside the layering table:\n${bad}")
endif()
