# The unit suites under Node, built for wasm like the game: a difference of the web build shows
# as a failing test. One program per folder of tests/, as on the desktop, without what only the
# desktop has (its platform, curl, processes) and without the end-to-end folder, which starts
# the desktop program. Node reaches the machine's files directly (NODERAWFS).
find_package(GTest REQUIRED CONFIG)
set(WEB_TEST_SKIPPED e2e install web)
# The desktop's platform and curl, and the store tests that need death tests (a child process
# that gives up its privileges), which Node cannot fork.
set(WEB_TEST_DESKTOP_ONLY PlatformDesktopTest PlatformHttpTest PrefsTest)
# Emscripten's OpenAL has no loopback device, so a silent run keeps time without buffers there.
set(WEB_TEST_FILTER_engine
  --gtest_filter=-AudioPlayerTest.MakesOneBufferPerClipAndReusesVoicesOfDestroyedPlayers)
file(GLOB test_dirs LIST_DIRECTORIES true CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/*)
foreach(dir IN LISTS test_dirs)
  get_filename_component(name ${dir} NAME)
  if(NOT IS_DIRECTORY ${dir} OR name IN_LIST WEB_TEST_SKIPPED)
    continue()
  endif()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  foreach(desktop IN LISTS WEB_TEST_DESKTOP_ONLY)
    list(FILTER sources EXCLUDE REGEX "/${desktop}\\.cpp$")
  endforeach()
  if(NOT sources)
    continue()
  endif()
  add_executable(${name}_tests ${sources})
  target_link_libraries(${name}_tests PRIVATE tr_game SDL2::SDL2 GTest::gtest GTest::gtest_main
                                               GTest::gmock)
  target_include_directories(${name}_tests PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_compile_definitions(${name}_tests PRIVATE TUMBLEROOST_BINARY="")
  target_link_options(${name}_tests PRIVATE -sNODERAWFS=1 -sENVIRONMENT=node -sEXIT_RUNTIME=1)
  add_test(NAME web_unit.${name}
    COMMAND ${NODE} --no-experimental-fetch $<TARGET_FILE:${name}_tests> ${WEB_TEST_FILTER_${name}})
  set_tests_properties(web_unit.${name} PROPERTIES TIMEOUT 900)
endforeach()
target_sources(engine_tests PRIVATE ${PROJECT_SOURCE_DIR}/bench/support/AllocationCounter.cpp)
# The store repair test damages a store file through SQLite itself.
target_link_libraries(engine_tests PRIVATE SQLite::SQLite3)
