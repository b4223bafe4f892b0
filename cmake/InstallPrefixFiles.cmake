# Run at install time (Install.cmake sets the variables): the installed files that depend on
# where the game lands.
set(root "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")

# The fonts are links to the system's copies: relative ones when the game is installed under
# the same /usr, as Debian wants, else absolute.
set(fonts "${root}/${EGGCHUTE_INSTALL_ASSETSDIR}/fonts")
file(MAKE_DIRECTORY "${fonts}")
foreach(font IN LISTS EGGCHUTE_FONTS)
  set(target "${EGGCHUTE_FONT_DIR}/${font}")
  if(CMAKE_INSTALL_PREFIX STREQUAL "/usr")
    file(RELATIVE_PATH target "/usr/${EGGCHUTE_INSTALL_ASSETSDIR}/fonts" "${target}")
  endif()
  message(STATUS "Installing: ${fonts}/${font} -> ${target}")
  file(CREATE_LINK "${target}" "${fonts}/${font}" SYMBOLIC)
endforeach()

# The launcher entry starts the binary by its installed path.
get_filename_component(entry "${EGGCHUTE_DESKTOP_FILE}" NAME)
file(READ "${EGGCHUTE_DESKTOP_FILE}" text)
string(REGEX REPLACE "\nExec=eggchute" "\nExec=${CMAKE_INSTALL_PREFIX}/${EGGCHUTE_INSTALL_BINDIR}/eggchute"
       text "${text}")
message(STATUS "Installing: ${root}/${EGGCHUTE_INSTALL_DATADIR}/applications/${entry}")
file(WRITE "${root}/${EGGCHUTE_INSTALL_DATADIR}/applications/${entry}" "${text}")
