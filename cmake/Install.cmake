# Installing like a Debian game: the program in games/, its game list, a desktop entry, the
# hicolor icons, the AppStream metainfo, a section 6 manual page written from the program's own
# help, and the copyright and changelog; `cpack -G DEB` makes a Debian package of the same files
# (the program stripped, its debug symbols in a -dbgsym package beside it).
include(GNUInstallDirs)

set(TUMBLEROOST_APP_ID com.orvo.tumbleroost)
set(TUMBLEROOST_INSTALL_GAMESDIR games)
set(TUMBLEROOST_RELEASE_DATE 2026-12-25)
set(TUMBLEROOST_RELEASE_DATE_RFC2822 "Fri, 25 Dec 2026 12:00:00 +0000")
set(TUMBLEROOST_DEBIAN_REVISION 1)
set(TUMBLEROOST_DEBIAN_VERSION ${PROJECT_VERSION}-${TUMBLEROOST_DEBIAN_REVISION})
set(CPACK_PACKAGE_CONTACT "Orvo <games@orvo.games>")

configure_file(${PROJECT_SOURCE_DIR}/packaging/${TUMBLEROOST_APP_ID}.metainfo.xml
  ${CMAKE_CURRENT_BINARY_DIR}/${TUMBLEROOST_APP_ID}.metainfo.xml @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/packaging/changelog.Debian.in
  ${CMAKE_CURRENT_BINARY_DIR}/changelog.Debian @ONLY)

find_program(HELP2MAN help2man REQUIRED)
find_program(GZIP gzip REQUIRED)
set(TUMBLEROOST_MANUAL ${CMAKE_CURRENT_BINARY_DIR}/tumbleroost.6)
add_custom_command(OUTPUT ${TUMBLEROOST_MANUAL}.gz
  COMMAND ${HELP2MAN} --no-info --section=6 --name "one-touch arcade game" --source Orvo
          --manual Games --output ${TUMBLEROOST_MANUAL} $<TARGET_FILE:tumbleroost>
  COMMAND ${GZIP} -9nf ${TUMBLEROOST_MANUAL}
  DEPENDS tumbleroost
  COMMENT "Writing the manual page from the program's help"
  VERBATIM)
add_custom_command(OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/changelog.Debian.gz
  COMMAND ${GZIP} -9nkf ${CMAKE_CURRENT_BINARY_DIR}/changelog.Debian
  DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/changelog.Debian
  VERBATIM)
add_custom_target(package_documents ALL
  DEPENDS ${TUMBLEROOST_MANUAL}.gz ${CMAKE_CURRENT_BINARY_DIR}/changelog.Debian.gz)

install(TARGETS tumbleroost RUNTIME DESTINATION ${TUMBLEROOST_INSTALL_GAMESDIR})
# The program looks for its files in ../share/tumbleroost beside itself.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/tumbleroost)
# The desktop entry starts the program by its installed path, worked out when installing
# (the package's prefix, or one given to `cmake --install`): games/ is not on every PATH.
set(TUMBLEROOST_DESKTOP_ENTRY ${CMAKE_CURRENT_BINARY_DIR}/installed/${TUMBLEROOST_APP_ID}.desktop)
install(CODE "
  set(TUMBLEROOST_PROGRAM \"\${CMAKE_INSTALL_PREFIX}/${TUMBLEROOST_INSTALL_GAMESDIR}/tumbleroost\")
  configure_file(\"${PROJECT_SOURCE_DIR}/packaging/${TUMBLEROOST_APP_ID}.desktop.in\"
    \"${TUMBLEROOST_DESKTOP_ENTRY}\" @ONLY)")
install(FILES ${TUMBLEROOST_DESKTOP_ENTRY} DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${TUMBLEROOST_APP_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES ${TUMBLEROOST_MANUAL}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright
  ${CMAKE_CURRENT_BINARY_DIR}/changelog.Debian.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${PROJECT_SOURCE_DIR}/packaging/lintian-overrides
  DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME tumbleroost)

set(CPACK_PACKAGE_NAME tumbleroost)
set(CPACK_PACKAGE_VENDOR "Orvo")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "one-touch arcade game: tap to jump through the swinging gap")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
  "Tumbleroost is a one-touch arcade game. The agent runs on by itself; a tap\n"
  "makes it jump and a second tap jumps again in the air. Every success raises\n"
  "the level: the gap between the two swinging barriers narrows and swings\n"
  "faster.\n"
  ".\n"
  "Six flying modes send a character through rows of pipes, seen from the side,\n"
  "in perspective, in levels to finish, or one pixel wide. Coins buy new agents,\n"
  "each with its own speed and look, and skins for the flying modes.")
set(CPACK_PACKAGE_INSTALL_DIRECTORY tumbleroost)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE ${TUMBLEROOST_DEBIAN_REVISION})
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://apps.orvo.games/tumbleroost)
# Stripped in the package; the symbols go to tumbleroost-dbgsym.
set(CPACK_DEBIAN_DEBUGINFO_PACKAGE ON)
# The libraries come from the program's own links; the font is found at run time.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
include(CPack)
