# Installing like a Linux game: the program, its game list, a desktop entry, the hicolor icons
# and the AppStream metainfo; `cpack -G DEB` makes a Debian package of the same files.
include(GNUInstallDirs)

set(TUMBLEROOST_APP_ID com.orvo.tumbleroost)
configure_file(${PROJECT_SOURCE_DIR}/packaging/${TUMBLEROOST_APP_ID}.metainfo.xml
  ${CMAKE_CURRENT_BINARY_DIR}/${TUMBLEROOST_APP_ID}.metainfo.xml @ONLY)

install(TARGETS tumbleroost RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The program looks for its files in ../share/tumbleroost beside itself.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/tumbleroost)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/${TUMBLEROOST_APP_ID}.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${TUMBLEROOST_APP_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)

set(CPACK_PACKAGE_NAME tumbleroost)
set(CPACK_PACKAGE_VENDOR "Orvo")
set(CPACK_PACKAGE_CONTACT "Orvo <games@orvo.games>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "One-touch arcade game: tap to jump through the swinging gap")
set(CPACK_PACKAGE_INSTALL_DIRECTORY tumbleroost)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://apps.orvo.games/tumbleroost)
# The libraries come from the program's own links; the font is found at run time.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
include(CPack)
