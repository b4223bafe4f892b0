# Installing the game like any desktop program: the binary in games/ (or bin/), the movie
# module in lib/<multiarch>/eggchute/, the assets in share/eggchute/, the launcher entry, icons,
# AppStream metadata, manual page and Debian's copyright and changelog where desktops and dpkg
# look for them. `cmake --install` and CPack's .deb use these rules. The game finds its assets and
# module relative to its own binary, so any prefix works.

include(GNUInstallDirs)

set(EGGCHUTE_BINDIR games CACHE STRING
    "Where the game's binary is installed, under the prefix (games or bin)")
set(EGGCHUTE_INSTALL_BINDIR "${EGGCHUTE_BINDIR}")
# A private, architecture-dependent module: outside the linker's folders, so no ldconfig.
if(CMAKE_LIBRARY_ARCHITECTURE)
  set(EGGCHUTE_INSTALL_MODULEDIR "lib/${CMAKE_LIBRARY_ARCHITECTURE}/eggchute")
else()
  set(EGGCHUTE_INSTALL_MODULEDIR "lib/eggchute")
endif()
set(EGGCHUTE_INSTALL_ASSETSDIR "${CMAKE_INSTALL_DATADIR}/eggchute")

# The binary looks for these relative to its own folder.
file(RELATIVE_PATH EGGCHUTE_ASSETS_FROM_BIN "/prefix/${EGGCHUTE_INSTALL_BINDIR}"
     "/prefix/${EGGCHUTE_INSTALL_ASSETSDIR}")
file(RELATIVE_PATH EGGCHUTE_MODULE_FROM_BIN "/prefix/${EGGCHUTE_INSTALL_BINDIR}"
     "/prefix/${EGGCHUTE_INSTALL_MODULEDIR}")
target_compile_definitions(eggchute_engine PUBLIC
  EGGCHUTE_INSTALLED_ASSETS_FROM_BIN="${EGGCHUTE_ASSETS_FROM_BIN}"
  EGGCHUTE_INSTALLED_MODULE_FROM_BIN="${EGGCHUTE_MODULE_FROM_BIN}")

install(TARGETS eggchute RUNTIME DESTINATION ${EGGCHUTE_INSTALL_BINDIR})
install(TARGETS eggchute_movie LIBRARY DESTINATION ${EGGCHUTE_INSTALL_MODULEDIR})
# The build's copy of the assets, but the font is the system's (fonts-dejavu-core): links to it
# (InstallPrefixFiles.cmake).
install(DIRECTORY ${CMAKE_BINARY_DIR}/assets/ DESTINATION ${EGGCHUTE_INSTALL_ASSETSDIR}
        PATTERN fonts EXCLUDE)

set(EGGCHUTE_DESKTOP_DIR ${CMAKE_SOURCE_DIR}/desktop)
set(EGGCHUTE_APP_ID org.eggchute.Eggchute)
# The launcher entry names the installed binary by its full path (InstallPrefixFiles.cmake): a
# desktop session's PATH need not hold games/.
install(CODE "
  set(EGGCHUTE_FONT_DIR \"${EGGCHUTE_FONT_DIR}\")
  set(EGGCHUTE_FONTS \"${EGGCHUTE_FONTS}\")
  set(EGGCHUTE_INSTALL_ASSETSDIR \"${EGGCHUTE_INSTALL_ASSETSDIR}\")
  set(EGGCHUTE_INSTALL_BINDIR \"${EGGCHUTE_INSTALL_BINDIR}\")
  set(EGGCHUTE_INSTALL_DATADIR \"${CMAKE_INSTALL_DATADIR}\")
  set(EGGCHUTE_DESKTOP_FILE \"${EGGCHUTE_DESKTOP_DIR}/${EGGCHUTE_APP_ID}.desktop\")")
install(SCRIPT ${CMAKE_CURRENT_LIST_DIR}/InstallPrefixFiles.cmake)
install(FILES ${EGGCHUTE_DESKTOP_DIR}/${EGGCHUTE_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${EGGCHUTE_DESKTOP_DIR}/icons/eggchute.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${EGGCHUTE_APP_ID}.svg)
foreach(size 16 32 48 64 128 256 512)
  install(FILES ${EGGCHUTE_DESKTOP_DIR}/icons/eggchute-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME ${EGGCHUTE_APP_ID}.png)
endforeach()

# The manual page from the binary's own --help, and Debian's changelog, compressed as dpkg wants
# them (gzip -9, no name or time inside).
set(EGGCHUTE_PACKAGING_DIR ${CMAKE_SOURCE_DIR}/packaging)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/eggchute.6.gz
  COMMAND bash ${EGGCHUTE_PACKAGING_DIR}/man-page $<TARGET_FILE:eggchute> ${PROJECT_VERSION}
          ${CMAKE_BINARY_DIR}/eggchute.6
  COMMAND gzip -9nf ${CMAKE_BINARY_DIR}/eggchute.6
  DEPENDS eggchute ${EGGCHUTE_PACKAGING_DIR}/man-page
  COMMENT "Writing the manual page")
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/changelog.gz
  COMMAND gzip -9nc ${EGGCHUTE_PACKAGING_DIR}/changelog > ${CMAKE_BINARY_DIR}/changelog.gz
  DEPENDS ${EGGCHUTE_PACKAGING_DIR}/changelog)
add_custom_target(eggchute_docs ALL
  DEPENDS ${CMAKE_BINARY_DIR}/eggchute.6.gz ${CMAKE_BINARY_DIR}/changelog.gz)
install(FILES ${CMAKE_BINARY_DIR}/eggchute.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${EGGCHUTE_PACKAGING_DIR}/copyright ${CMAKE_BINARY_DIR}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/eggchute)

include(${CMAKE_CURRENT_LIST_DIR}/Package.cmake)
