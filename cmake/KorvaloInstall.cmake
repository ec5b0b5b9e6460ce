# korvalo_install_binary(target destination [ORIGIN [TO path]] [PREFIXED path])
#
# Installs the executable or shared library of a target and gives the installed copy its library
# path: with ORIGIN, $ORIGIN followed by `TO`, and, for a prefix other than /usr, the absolute folder
# <prefix>/`PREFIXED` after it (a process the file capability raised ignores an $ORIGIN entry
# that does not lead into a system folder). A target that links no shared korvalo library has no
# library path to set.
#
# The target has no install(TARGETS) rule on purpose: for a target with one, CMake pads the build
# tree's RUNPATH for the later rewrite, with at least one empty entry (a trailing ':'), and an
# empty entry makes the loader look in the current folder, in secure mode too. Without the rule the
# build tree keeps exactly the folders of the libraries it links, and the install sets the new path
# in the copy, in the room the build path's eight absolute folders took: a long prefix over a very
# short build folder does not fit, and CMake stops the install saying so.
function(korvalo_install_binary target destination)
  cmake_parse_arguments(ARG "ORIGIN" "TO;PREFIXED" "" ${ARGN})
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "SHARED_LIBRARY")
    install(FILES $<TARGET_FILE:${target}> DESTINATION ${destination})
  else()
    install(PROGRAMS $<TARGET_FILE:${target}> DESTINATION ${destination})
  endif()
  if(IS_ABSOLUTE "${destination}")
    set(installed "\$ENV{DESTDIR}${destination}/$<TARGET_FILE_NAME:${target}>")
  else()
    set(installed "\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${destination}/$<TARGET_FILE_NAME:${target}>")
  endif()
  set(rpath "")
  if(ARG_ORIGIN AND KORVALO_SHARED)
    set(rpath "$ORIGIN${ARG_TO}")
  endif()
  set(prefixed "${ARG_PREFIXED}")
  set(strip "${CMAKE_STRIP}")
  set(links "$<TARGET_PROPERTY:${target},LINK_LIBRARIES>")
  string(CONFIGURE [=[
set(korvalo_installed "@installed@")
set(korvalo_rpath "@rpath@")
set(korvalo_links "@links@")
list(FILTER korvalo_links INCLUDE REGEX "^korvalo_")
if(NOT korvalo_links)
  set(korvalo_rpath "")
endif()
if(korvalo_rpath AND NOT "@prefixed@" STREQUAL "" AND NOT CMAKE_INSTALL_PREFIX MATCHES "^/usr/?$")
  if(IS_ABSOLUTE "@prefixed@")
    list(APPEND korvalo_rpath "@prefixed@")
  else()
    list(APPEND korvalo_rpath "${CMAKE_INSTALL_PREFIX}/@prefixed@")
  endif()
endif()
if(korvalo_rpath)
  list(JOIN korvalo_rpath ":" korvalo_rpath)
  file(RPATH_SET FILE "${korvalo_installed}" NEW_RPATH "${korvalo_rpath}")
endif()
if(CMAKE_INSTALL_DO_STRIP AND NOT "@strip@" STREQUAL "")
  execute_process(COMMAND "@strip@" "${korvalo_installed}" COMMAND_ERROR_IS_FATAL ANY)
endif()
]=] code @ONLY)
  install(CODE "${code}")
endfunction()
