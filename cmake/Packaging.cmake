# Installation and the Debian package. `cmake --install` lays out a prefix the game finds its
# content in (<prefix>/share/herofront/content, looked up from the executable's own path);
# `cpack -G DEB` in a build folder makes herofront_<version>_<arch>.deb of it.
include(GNUInstallDirs)

install(TARGETS herofront herofront-server RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/content/ DESTINATION ${CMAKE_INSTALL_DATADIR}/herofront/content)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/herofront.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/herofront.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${CMAKE_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_PACKAGE_NAME herofront)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Herofront")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "First-person hero shooter against computer bots")
set(CPACK_PACKAGE_INSTALL_DIRECTORY herofront)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Herofront developers <dev@herofront.invalid>")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The libraries the binaries link, as the system's own packages name them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The GL library and drivers are loaded at run time, so the linker cannot see them.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, libgl1, libgl1-mesa-dri")
# CPack indents the continuation lines itself.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Pick a hero and fight computer bots in short matches: team deathmatch,
demolition, deathmatch, payload and a capture zone. Earn coins, gems and cups
between matches, level up and buy heroes. Plays with keyboard, mouse, game
controllers or touch.")
include(CPack)
