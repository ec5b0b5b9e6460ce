# The folders build on each other (src/CMakeLists.txt gives the order): a library, and the tests of
# its folder, include headers only from the folders of the libraries they link. The build checks it:
# an include from a folder above stops the build of that library or test folder.

# korvalo_layer(name folder links...): records the folders name may include from, its own and those
# of the korvalo libraries it links, all the way down.
function(korvalo_layer name folder)
  set(folders ${folder})
  foreach(lib IN LISTS ARGN)
    get_property(below GLOBAL PROPERTY KORVALO_FOLDERS_${lib})
    list(APPEND folders ${below})
  endforeach()
  list(REMOVE_DUPLICATES folders)
  set_property(GLOBAL PROPERTY KORVALO_FOLDERS_${name} ${folders})
endfunction()

# korvalo_check_includes(check-name folders-of sources...): a step that checks the sources' includes
# against the folders that the library folders-of may include from, run again when a source changes;
# every target that depends on check-name waits for it.
function(korvalo_check_includes check layer)
  get_property(folders GLOBAL PROPERTY KORVALO_FOLDERS_${layer})
  set(list_file ${CMAKE_CURRENT_BINARY_DIR}/CMakeFiles/${check}.cmake)
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/CMakeFiles/${check}.stamp)
  # Written only when it changes, so that a configure alone does not run the check again.
  file(WRITE ${list_file}.new "set(NAME ${check})\nset(FOLDERS \"${folders}\")\nset(SOURCES \"${ARGN}\")\n")
  configure_file(${list_file}.new ${list_file} COPYONLY)
  add_custom_command(
    OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DLIST=${list_file} -DROOT=${CMAKE_SOURCE_DIR}/src -DSTAMP=${stamp}
            -P ${CMAKE_SOURCE_DIR}/cmake/CheckIncludes.cmake
    DEPENDS ${ARGN} ${list_file} ${CMAKE_SOURCE_DIR}/cmake/CheckIncludes.cmake
    COMMENT "Checking the includes of ${check}"
    VERBATIM)
  add_custom_target(${check} DEPENDS ${stamp})
endfunction()
