include(${CMAKE_CURRENT_LIST_DIR}/KorvaloLayering.cmake)

# One library per source folder (shared unless KORVALO_SHARED is off), its sources (relative to
# the folder) listed in the folder's CMakeLists.txt, so that the file names what the library holds:
#   korvalo_library(name SOURCES files... LINKS libraries...)
function(korvalo_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
  list(TRANSFORM ARG_SOURCES PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/ OUTPUT_VARIABLE sources)
  if(KORVALO_SHARED)
    add_library(${name} SHARED ${sources})
    # No <name>_EXPORTS macro: nothing uses it, and GCC takes a shared precompiled header only
    # where the macros are the same.
    set_target_properties(${name} PROPERTIES DEFINE_SYMBOL "")
    # Installed beside each other, the libraries find one another in their own folder.
    korvalo_install_binary(${name} ${KORVALO_INSTALL_LIBDIR} ORIGIN)
    # Every symbol a library uses is its own or one of a library it links: a missing link fails
    # here, not at a program's start. Not under the sanitizers, whose run time only the executable
    # links (a shared library leaves their symbols to it).
    if(NOT KORVALO_SANITIZE)
      target_link_options(${name} PRIVATE LINKER:--no-undefined)
    endif()
  else()
    add_library(${name} STATIC ${sources})
  endif()
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  set_target_properties(${name} PROPERTIES AUTOMOC_EXECUTABLE ${KORVALO_MOC_WRAPPER})
  target_link_libraries(${name} PUBLIC ${ARG_LINKS})
  get_filename_component(folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  korvalo_layer(${name} ${folder} ${ARG_LINKS})
  korvalo_check_includes(${name}_includes ${name} ${sources})
  add_dependencies(${name} ${name}_includes)
  korvalo_forms(${name} ${sources})
  korvalo_autogen_follows_sources(${name} ${sources})
  korvalo_precompiled_headers(${name})
endfunction()

# The folder's forms go through uic one by one, each ui_<form>.h rewritten only when its .ui file
# changes. Under AUTOUIC the generated headers belong to the folder's automatic code generation,
# which runs whenever any source of the folder changes, and every unit including a form was then
# compiled again (touching one tdMain_*.cpp recompiled all thirteen).
function(korvalo_forms name)
  set(forms ${ARGN})
  list(FILTER forms INCLUDE REGEX "\\.ui$")
  if(NOT forms)
    return()
  endif()
  qt6_wrap_ui(headers ${forms})
  target_sources(${name} PRIVATE ${headers})
  target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_BINARY_DIR})
  set_target_properties(${name} PROPERTIES AUTOUIC OFF)
  # A build folder made while AUTOUIC wrote the forms still holds its copies in the generation's
  # include folder, which comes first on the include path: they would hide the forms made here.
  foreach(form IN LISTS forms)
    get_filename_component(form_name ${form} NAME_WE)
    file(REMOVE ${CMAKE_CURRENT_BINARY_DIR}/${name}_autogen/include/ui_${form_name}.h)
  endforeach()
endfunction()

# moc learns of a header added to an existing build folder: the automatic code generation's own
# dependency list names only the files it has already seen, so when a file comes or goes the
# configure step drops the target's generation stamp, and the next build runs moc and uic again.
function(korvalo_autogen_follows_sources name)
  string(REPLACE ";" "\n" listed "${ARGN}\n")
  set(list_file ${CMAKE_CURRENT_BINARY_DIR}/CMakeFiles/${name}_sources.txt)
  set(previous "")
  if(EXISTS ${list_file})
    file(READ ${list_file} previous)
  endif()
  if(NOT previous STREQUAL listed)
    file(WRITE ${list_file} "${listed}")
    file(REMOVE ${CMAKE_CURRENT_BINARY_DIR}/${name}_autogen/timestamp)
  endif()
endfunction()

# Precompiled headers for the Qt and standard headers nearly every unit includes. GCC takes a
# header precompiled with the same flags and macros only, so libraries on Qt Core alone reuse the
# one korvalo_platform makes, libraries with widgets the one korvalo_controls makes, and the tests
# of a folder (whose QtTest macros name the folder) the one their folder's korvalo_pch_tests_<folder>
# object library makes.
set(KORVALO_PCH_CORE <QByteArray> <QFile> <QList> <QObject> <QString> <QStringList> <QTimer>
    <algorithm> <array> <cmath> <cstdint> <functional> <memory> <optional> <vector>)
set(KORVALO_PCH_WIDGETS ${KORVALO_PCH_CORE} <QAction> <QApplication> <QDialog> <QImage> <QLabel>
    <QPainter> <QPixmap> <QPushButton> <QWidget>)

# korvalo_precompiled_headers(target [HOST first-test] [LINKS libraries])
function(korvalo_precompiled_headers name)
  cmake_parse_arguments(ARG "" "HOST" "LINKS" ${ARGN})
  if(NOT KORVALO_PCH)
    return()
  endif()
  set(widgets TRUE)
  foreach(lib korvalo_platform korvalo_radio korvalo_data)
    if(name STREQUAL lib OR ARG_LINKS STREQUAL lib)
      set(widgets FALSE)
    endif()
  endforeach()
  if(widgets)
    set(headers ${KORVALO_PCH_WIDGETS})
    set(host korvalo_controls)
  else()
    set(headers ${KORVALO_PCH_CORE})
    set(host korvalo_platform)
  endif()
  if(ARG_HOST)
    set(host ${ARG_HOST})
  endif()
  if(name STREQUAL host)
    target_precompile_headers(${name} PRIVATE ${headers})
  else()
    target_precompile_headers(${name} REUSE_FROM ${host})
  endif()
endfunction()

# What every program and test executable takes besides its own code: in a sanitized build, the
# leak suppressions for system libraries.
function(korvalo_executable name)
  set_target_properties(${name} PROPERTIES AUTOMOC_EXECUTABLE ${KORVALO_MOC_WRAPPER})
  if(TARGET korvalo_lsan)
    target_link_libraries(${name} PRIVATE korvalo_lsan)
  endif()
endfunction()

# What every test runs with besides its platform: the simulated hardware, the tests' own fonts and
# the sanitizers' options.
set(KORVALO_TEST_ENVIRONMENT
    "KORVALO_HARDWARE=simulated;FONTCONFIG_FILE=${CMAKE_SOURCE_DIR}/tests/fonts.conf;ASAN_OPTIONS=detect_leaks=1:abort_on_error=1;LSAN_OPTIONS=print_suppressions=0;UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")

# Every tests/<folder>/tst_*.cpp becomes one QtTest executable and one ctest test.
function(korvalo_tests)
  cmake_parse_arguments(ARG "" "" "LINKS" ${ARGN})
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tst_*.cpp)
  file(GLOB helpers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/support/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/support/*.h)
  # The tests' own headers beside them are checked too; they are built only as the tests include them.
  file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  get_filename_component(folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  korvalo_layer(korvalo_tests_${folder} ${folder} ${ARG_LINKS})
  korvalo_check_includes(korvalo_tests_${folder}_includes korvalo_tests_${folder} ${tests} ${helpers} ${headers})
  # The folder's precompiled header comes from an object library of its own with the tests' flags,
  # so that no test waits for another test's link before it compiles.
  if(KORVALO_PCH AND tests)
    set(pch_host korvalo_pch_tests_${folder})
    add_library(${pch_host} OBJECT ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
    set_target_properties(${pch_host} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
    target_include_directories(${pch_host} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
    target_link_libraries(${pch_host} PRIVATE ${ARG_LINKS} Qt6::Test)
    korvalo_precompiled_headers(${pch_host} HOST ${pch_host} LINKS ${ARG_LINKS})
  endif()
  foreach(test_source ${tests})
    get_filename_component(test_name ${test_source} NAME_WE)
    add_executable(${test_name} ${test_source} ${helpers})
    add_dependencies(${test_name} korvalo_tests_${folder}_includes)
    korvalo_autogen_follows_sources(${test_name} ${test_source} ${helpers})
    target_include_directories(${test_name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
    target_link_libraries(${test_name} PRIVATE ${ARG_LINKS} Qt6::Test)
    korvalo_precompiled_headers(${test_name} HOST ${pch_host} LINKS ${ARG_LINKS})
    korvalo_executable(${test_name})
    add_test(NAME ${folder}/${test_name} COMMAND ${test_name})
    # A hang shows as one failed test within a minute, not a five-minute stall: alone the slowest
    # test takes about 9 s under the sanitizers, and about 30 s on a machine loaded three times over.
    set_tests_properties(${folder}/${test_name} PROPERTIES
      TIMEOUT 60
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;${KORVALO_TEST_ENVIRONMENT}")
  endforeach()
endfunction()
