# "cpack -G DEB" in a build configured with CMAKE_INSTALL_PREFIX=/usr makes
# the Debian package of what "cmake --install" installs. Its Depends line
# comes from the shared libraries the program really links (dpkg-shlibdeps,
# from dpkg-dev).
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
# The package holds the install prefix as it was configured.
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Folders that every system has belong to other packages.
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
