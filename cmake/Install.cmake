# Installing the game like any desktop program: the binary in bin/ (or games/), the movie
# module in lib/eggchute/, the assets in share/eggchute/, the launcher entry, icons and
# AppStream metadata where desktops look for them. `cmake --install` and CPack's .deb use these
# rules. The game finds its assets and module relative to its own binary, so any prefix works.

include(GNUInstallDirs)

set(EGGCHUTE_INSTALL_BINDIR "${CMAKE_INSTALL_BINDIR}" CACHE STRING
    "Where the game's binary is installed, under the prefix (bin or games)")
set(EGGCHUTE_INSTALL_MODULEDIR "lib/eggchute")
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
# The build's copy: the source assets and the font it adds.
install(DIRECTORY ${CMAKE_BINARY_DIR}/assets/ DESTINATION ${EGGCHUTE_INSTALL_ASSETSDIR})

set(EGGCHUTE_DESKTOP_DIR ${CMAKE_SOURCE_DIR}/desktop)
set(EGGCHUTE_APP_ID org.eggchute.Eggchute)
install(FILES ${EGGCHUTE_DESKTOP_DIR}/${EGGCHUTE_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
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

include(${CMAKE_CURRENT_LIST_DIR}/Package.cmake)
