# The Debian package: `cpack -G DEB` in a build folder packs what `cmake --install` installs,
# under /usr, with the dependencies that dpkg-shlibdeps finds for the executable and libraries.
set(CPACK_PACKAGE_NAME korvalo)
set(CPACK_PACKAGE_VENDOR "Korvalo")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Desktop tuner for FM/AM radio receivers attached to a PC")
set(CPACK_PACKAGE_DESCRIPTION "Korvalo tunes ISA radio cards through their I/O ports and radio \
receivers on a serial line, keeps presets and a folder tree of stations, scans the FM band, and \
runs an alarm, a sleep timer and timed scripts.")
if(NOT CPACK_PACKAGE_CONTACT)
  set(CPACK_PACKAGE_CONTACT "Korvalo maintainers")
endif()
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt draws its windows through a platform plugin, which no library links.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
include(CPack)
