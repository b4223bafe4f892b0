# A Debian package of the installed layout. Its runtime dependencies are what dpkg-shlibdeps
# finds the binary and the movie module linked against, not a list kept by hand.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME eggchute)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "The eggchute developers <developers@eggchute.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Arcade game: a wolf catches eggs rolling down four chutes")
# Lines of at most 80 characters, as dpkg shows them.
set(CPACK_PACKAGE_DESCRIPTION
    "A wolf with a basket catches the eggs that roll down four chutes, through\n"
    "five themed levels, while he and a rabbit trade lines in Russian or English.\n"
    "A second, classic mode plays the same game inside a handheld game device.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The font the game draws with is the system's (Install.cmake links to it); the libraries
# dpkg-shlibdeps finds are added to this.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://eggchute.org/")
set(CPACK_STRIP_FILES ON)
include(CPack)
