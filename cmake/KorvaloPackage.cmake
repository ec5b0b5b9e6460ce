# The Debian package: `cpack -G DEB` in a build folder configured for the prefix /usr packs what
# `cmake --install` installs, with the dependencies that dpkg-shlibdeps finds for the executable
# and libraries. A build folder for another prefix gives no package (see KorvaloPackageCheck).
set(CPACK_PACKAGE_NAME korvalo)
set(CPACK_PACKAGE_VENDOR "The Korvalo developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Desktop tuner for FM/AM radio receivers attached to a PC")
# The extended description as dpkg shows it: lines of at most 80 characters.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "\
Korvalo tunes ISA radio cards through their I/O ports and radio receivers on a
serial line, keeps presets and a folder tree of stations, scans the FM band,
and runs an alarm, a sleep timer and timed scripts.")
set(CPACK_PACKAGE_CONTACT "${KORVALO_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The package's own libraries are private, in lib/<multiarch>/korvalo, a folder the loader's
# cache never names: they need no ldconfig at install, and CPack writes no maintainer script.
# Qt draws its windows through a platform plugin, which no library links.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
# The preset buttons and the spectrum draw in Arial: where it is missing, its metric twin in
# TrueType; without either, fontconfig may take a Type 1 font, slower to load at every start.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation2")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
configure_file(${CMAKE_SOURCE_DIR}/cmake/KorvaloPackageCheck.cmake.in ${CMAKE_BINARY_DIR}/KorvaloPackageCheck.cmake @ONLY)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_BINARY_DIR}/KorvaloPackageCheck.cmake)
include(CPack)
