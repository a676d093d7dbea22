# "cpack -G DEB" in any build makes the Debian package: the files of an
# installed game under /usr with the launcher in /usr/games, whatever prefix
# and folders the build was configured with (app/CMakeLists.txt installs
# them a second time for the package, as the component "deb"). Its Depends
# line comes from the shared libraries the program really links
# (dpkg-shlibdeps, from dpkg-dev).
set(CORVANE_PACKAGE_MAINTAINER "The Corvane developers <maintainers@corvane.invalid>"
  CACHE STRING "The Maintainer field of the Debian package")

set(CPACK_PACKAGE_NAME corvane)
set(CPACK_PACKAGE_VENDOR "The Corvane developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "trick-taking card game against two or three computer players")
set(CPACK_PACKAGE_DESCRIPTION
  "Corvane is a single-player trick-taking card game: you play against two or
three computer players with a deck of 60 cards in four families, optionally
in partnerships with four players. Every card move is animated, and a score
sheet follows each hand.")
set(CPACK_PACKAGE_CONTACT "${CORVANE_PACKAGE_MAINTAINER}")
set(CPACK_RESOURCE_FILE_LICENSE ${CORVANE_ROOT}/LICENSE)
set(CPACK_STRIP_FILES ON)
# One package of the component made for it, under /usr.
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};${PROJECT_NAME};deb;/")

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# On Wayland: Qt's platform plugin for the dialog, and the window frames SDL
# draws through libdecor for the game.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland, libdecor-0-plugin-1-cairo | libdecor-0-plugin-1-gtk")
# Folders that every system has belong to other packages.
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
