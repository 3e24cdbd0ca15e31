# Project-wide compile settings and helpers.

option(CALAMINT_SANITIZE "Build with AddressSanitizer and UBSan" OFF)

add_compile_options(-Wall -Wextra -Wno-unused-parameter)

if(CALAMINT_SANITIZE)
  # vptr checks misfire across the non-instrumented Qt libraries.
  add_compile_options(-fsanitize=address,undefined -fno-sanitize=vptr
                      -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined -fno-sanitize=vptr)
endif()

option(CALAMINT_PCH "Precompile the Qt, QScintilla and GoogleTest headers of widget targets" ON)

# cm_use_pch(<target> [TEST]): the target's sources get the heavy third-party
# headers precompiled once (ccache needs pch_defines,time_macros sloppiness,
# which scripts/env.sh sets).
function(cm_use_pch TARGET)
  cmake_parse_arguments(P "TEST" "" "" ${ARGN})
  if(NOT CALAMINT_PCH)
    return()
  endif()
  set(headers <QtCore/QObject> <QtCore/QString> <QtCore/QList> <QtGui/QColor> <QtGui/QFont>
              <QtWidgets/QWidget> <QtWidgets/QMainWindow> <QtWidgets/QDialog> <QtWidgets/QMessageBox>
              <Qsci/qsciscintilla.h>)
  if(P_TEST)
    list(APPEND headers <gtest/gtest.h>)
  endif()
  target_precompile_headers(${TARGET} PRIVATE ${headers})
endfunction()

# A libFuzzer build (scripts/fuzz): clang only, in a build folder of its own.
option(CALAMINT_FUZZ "Build the libFuzzer targets in fuzz/ (clang)" OFF)
if(CALAMINT_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "CALAMINT_FUZZ needs clang: CXX=clang++ cmake ...")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize=vptr
                      -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined -fno-sanitize=vptr)
endif()

find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CCACHE_PROGRAM})
endif()

set(CALAMINT_TEST_ENV
    "QT_QPA_PLATFORM=offscreen"
    "ASAN_OPTIONS=detect_leaks=1:abort_on_error=0"
    "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0"
    "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")

# cm_add_test(NAME <name> SOURCES <files...> LIBS <targets...> [GUI])
# GUI tests get a QApplication before the tests run; all tests run offscreen.
# GUI tests of three or more sources precompile the widget headers.
# Test targets are named test_<area>[_<part>].
function(cm_add_test)
  cmake_parse_arguments(T "GUI" "NAME;TIMEOUT" "SOURCES;LIBS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  if(T_GUI)
    target_link_libraries(${T_NAME} PRIVATE cm_test_guimain)
    list(LENGTH T_SOURCES count)
    if(count GREATER_EQUAL 3)
      cm_use_pch(${T_NAME} TEST)
    endif()
  else()
    target_link_libraries(${T_NAME} PRIVATE cm_test_main)
  endif()
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock)
  target_include_directories(${T_NAME} PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests)
  target_compile_definitions(${T_NAME} PRIVATE
      CM_TEST_DATA_DIR="${CMAKE_SOURCE_DIR}/tests"
      CM_BUILD_DIR="${CMAKE_BINARY_DIR}")
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 600)
  endif()
  add_test(NAME ${T_NAME} COMMAND ${T_NAME})
  set_tests_properties(${T_NAME} PROPERTIES ENVIRONMENT "${CALAMINT_TEST_ENV}" TIMEOUT ${T_TIMEOUT})
endfunction()

# cm_add_library(<name> [LOGIC] [PCH] SOURCES ... LIBS ...)
# PCH: a widget library whose sources precompile the widget headers.
# LOGIC libraries may link QtCore at most: no Qt GUI module, no QScintilla
# and no cm_ target that is not LOGIC itself. The cm_ links are checked once
# every target exists (cm_check_logic_targets at the end of the top level).
function(cm_add_library NAME)
  cmake_parse_arguments(L "LOGIC;PCH" "" "SOURCES;LIBS" ${ARGN})
  add_library(${NAME} STATIC ${L_SOURCES})
  target_include_directories(${NAME} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${NAME} PUBLIC ${L_LIBS})
  if(L_PCH)
    if(L_LOGIC)
      message(FATAL_ERROR "${NAME}: PCH is for widget libraries")
    endif()
    cm_use_pch(${NAME})
  endif()
  set_property(TARGET ${NAME} PROPERTY CM_LOGIC ${L_LOGIC})
  set_property(TARGET ${NAME} PROPERTY CM_LIBS ${L_LIBS})
  set_property(GLOBAL APPEND PROPERTY CM_ALL_LIBRARIES ${NAME})
  if(L_LOGIC)
    foreach(lib IN LISTS L_LIBS)
      if(lib MATCHES "Qt6::(Widgets|Gui|PrintSupport|OpenGL|Svg|Quick)|QScintilla")
        message(FATAL_ERROR "${NAME} is a logic target and must not link ${lib}")
      endif()
    endforeach()
    set_property(GLOBAL APPEND PROPERTY CM_LOGIC_TARGETS ${NAME})
    set_property(TARGET ${NAME} PROPERTY CM_LOGIC_LIBS ${L_LIBS})
  endif()
endfunction()

# Feature areas (src/<area>/) stand on the platform only: no area links the
# shell (cm_app_*) or another area's widgets (cm_<other>_ui). Links between
# areas' logic targets are allowed. Features meet through FeatureHost's
# services and signals instead.
function(cm_check_area_links)
  get_property(all GLOBAL PROPERTY CM_ALL_LIBRARIES)
  foreach(target IN LISTS all)
    get_property(dir TARGET ${target} PROPERTY SOURCE_DIR)
    file(RELATIVE_PATH rel "${CMAKE_SOURCE_DIR}/src" "${dir}")
    string(REGEX MATCH "^[^/]+" area "${rel}")
    if(rel MATCHES "^\\.\\." OR area STREQUAL "platform" OR area STREQUAL "app" OR area STREQUAL "")
      continue()
    endif()
    get_property(libs TARGET ${target} PROPERTY CM_LIBS)
    foreach(lib IN LISTS libs)
      if(lib MATCHES "^cm_app_")
        message(FATAL_ERROR "${target} (area ${area}) must not link the shell's ${lib}")
      endif()
      if(lib MATCHES "^cm_([a-z]+)_ui$" AND NOT CMAKE_MATCH_1 STREQUAL area)
        list(FIND CM_AREA_UI_LINKS_ALLOWED "${target}:${lib}" allowed)
        if(allowed EQUAL -1)
          message(FATAL_ERROR "${target} (area ${area}) must not link another area's ${lib}")
        endif()
      endif()
    endforeach()
  endforeach()
endfunction()

# Only the shell itself includes shell headers ("app/...").
function(cm_check_area_includes)
  file(GLOB_RECURSE sources "${CMAKE_SOURCE_DIR}/src/*.cpp" "${CMAKE_SOURCE_DIR}/src/*.h")
  foreach(source IN LISTS sources)
    file(RELATIVE_PATH rel "${CMAKE_SOURCE_DIR}/src" "${source}")
    if(rel MATCHES "^app/")
      continue()
    endif()
    file(STRINGS "${source}" hits REGEX "^#include \"app/")
    if(hits)
      message(FATAL_ERROR "src/${rel} includes a shell header: ${hits}")
    endif()
  endforeach()
endfunction()

function(cm_check_logic_targets)
  get_property(logic GLOBAL PROPERTY CM_LOGIC_TARGETS)
  foreach(target IN LISTS logic)
    get_property(libs TARGET ${target} PROPERTY CM_LOGIC_LIBS)
    foreach(lib IN LISTS libs)
      if(lib MATCHES "^cm_")
        if(NOT TARGET ${lib})
          message(FATAL_ERROR "${target} links ${lib}, which is not a target")
        endif()
        get_property(isLogic TARGET ${lib} PROPERTY CM_LOGIC)
        if(NOT isLogic)
          message(FATAL_ERROR "${target} is a logic target and must not link ${lib}, which is not LOGIC")
        endif()
      endif()
    endforeach()
  endforeach()
endfunction()

# Adds every immediate subfolder that has a CMakeLists.txt, so a new
# subsystem folder joins the build without editing its parent.
macro(cm_add_subdirs)
  file(GLOB _cm_children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT _cm_children)
  foreach(_cm_child IN LISTS _cm_children)
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${_cm_child} AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${_cm_child}/CMakeLists.txt)
      add_subdirectory(${_cm_child})
    endif()
  endforeach()
endmacro()
