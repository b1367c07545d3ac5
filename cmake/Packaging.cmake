# Installation and the Debian packages. `cmake --install` lays out a prefix the game finds its
# content in (<prefix>/share/herofront/content, looked up from the executable's own path, so a
# game in <prefix>/games finds it as one in <prefix>/bin would); `cpack -G DEB` in a build folder
# makes three packages of it:
#   herofront_<version>_<arch>.deb         the game (/usr/games, content, desktop entry, metadata)
#   herofront-server_<version>_<arch>.deb  the network client's test server, for developers
#   *-dbgsym_<version>_<arch>.ddeb         the symbols stripped from each package's binary
include(GNUInstallDirs)

set(HEROFRONT_MAINTAINER "Herofront developers <dev@herofront.invalid>")
set(HEROFRONT_PACKAGE_OUT ${CMAKE_BINARY_DIR}/packaging)

install(TARGETS herofront RUNTIME DESTINATION games COMPONENT game)
install(TARGETS herofront-server RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT server)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/content/ DESTINATION ${CMAKE_INSTALL_DATADIR}/herofront/content
        COMPONENT game)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/herofront.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications
        COMPONENT game)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/herofront.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps COMPONENT game)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/io.github.herofront.Herofront.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT game)
install(FILES ${CMAKE_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/herofront COMPONENT game)

# Each package's documents: the copyright file and a changelog made from the release notes,
# compressed as Debian keeps them (gzip -n: no name or time inside, so a rebuild is identical).
function(herofront_package_docs package component)
  set(changelog ${HEROFRONT_PACKAGE_OUT}/${package}/changelog)
  add_custom_command(OUTPUT ${changelog}.gz
    COMMAND ${CMAKE_COMMAND} -DNOTES=${CMAKE_SOURCE_DIR}/packaging/release-notes.md -DPACKAGE=${package}
            "-DMAINTAINER=${HEROFRONT_MAINTAINER}" -DOUT=${changelog} -P ${CMAKE_SOURCE_DIR}/cmake/DebianChangelog.cmake
    COMMAND gzip -9nf ${changelog}
    DEPENDS ${CMAKE_SOURCE_DIR}/packaging/release-notes.md ${CMAKE_SOURCE_DIR}/cmake/DebianChangelog.cmake
    COMMENT "Debian changelog of ${package}" VERBATIM)
  add_custom_target(${package}-changelog ALL DEPENDS ${changelog}.gz)
  install(FILES ${changelog}.gz ${CMAKE_SOURCE_DIR}/packaging/copyright
          DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${package} COMPONENT ${component})
endfunction()
herofront_package_docs(herofront game)
herofront_package_docs(herofront-server server)

# Manual pages are made from each program's own --help, so they cannot drift from it.
find_program(HELP2MAN help2man)
function(herofront_manual_page target section summary component)
  set(page ${HEROFRONT_PACKAGE_OUT}/man/${target}.${section})
  add_custom_command(OUTPUT ${page}.gz
    COMMAND ${HELP2MAN} --no-info --no-discard-stderr --section=${section} "--name=${summary}"
            --version-string=${PROJECT_VERSION} --output=${page} $<TARGET_FILE:${target}>
    COMMAND gzip -9nf ${page}
    DEPENDS ${target}
    COMMENT "Manual page of ${target}" VERBATIM)
  add_custom_target(${target}-manual ALL DEPENDS ${page}.gz)
  install(FILES ${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section} COMPONENT ${component})
endfunction()
if(HELP2MAN AND NOT CMAKE_CROSSCOMPILING)
  herofront_manual_page(herofront 6 "first-person hero shooter against computer bots" game)
  herofront_manual_page(herofront-server 1 "test server for Herofront's network client" server)
else()
  message(STATUS "help2man not found: the packages will have no manual pages (scripts/setup installs it)")
endif()

set(CPACK_PACKAGE_NAME herofront)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Herofront")
set(CPACK_PACKAGE_INSTALL_DIRECTORY herofront)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL game server)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${HEROFRONT_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://herofront.github.io/")
# Stripped binaries; what is stripped goes into a -dbgsym package of each. CPack's own stripping
# (CPACK_STRIP_FILES) would run first and leave the debug packages nothing to keep.
set(CPACK_DEBIAN_DEBUGINFO_PACKAGE ON)
# The libraries the binaries link, as the system's own packages name them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

set(CPACK_DEBIAN_GAME_PACKAGE_NAME herofront)
set(CPACK_DEBIAN_GAME_PACKAGE_SECTION games)
# The GL library and drivers are loaded at run time, so the linker cannot see them.
set(CPACK_DEBIAN_GAME_PACKAGE_DEPENDS "fonts-dejavu-core, libgl1, libgl1-mesa-dri")
set(CPACK_DEBIAN_GAME_DESCRIPTION "first-person hero shooter against computer bots
Pick a hero and fight computer bots in short matches: team deathmatch,
demolition, deathmatch, payload and a capture zone. Earn coins, gems and cups
between matches, level up and buy heroes. Plays with keyboard, mouse, game
controllers or touch.")

set(CPACK_DEBIAN_SERVER_PACKAGE_NAME herofront-server)
set(CPACK_DEBIAN_SERVER_PACKAGE_SECTION net)
set(CPACK_DEBIAN_SERVER_DESCRIPTION "test server for Herofront's network client
A small TCP and UDP server that welcomes Herofront's network client, prints
the handshakes it receives and answers them, for testing the client and its
packet format. Players do not need it.")
include(CPack)
