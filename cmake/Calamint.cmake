# Project-wide compile settings and helpers.

option(CALAMINT_SANITIZE "Build with AddressSanitizer and UBSan" OFF)

add_compile_options(-Wall -Wextra -Wno-unused-parameter)

if(CALAMINT_SANITIZE)
  # vptr checks misfire across the non-instrumented Qt libraries.
  add_compile_options(-fsanitize=address,undefined -fno-sanitize=vptr
                      -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined -fno-sanitize=vptr)
endif()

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
# Several developers share one tree: a source listed before it is written
# is skipped with a warning instead of stopping everyone's configure.
function(cm_existing_sources OUT)
  set(found)
  foreach(src IN LISTS ARGN)
    if(IS_ABSOLUTE ${src} OR EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${src})
      list(APPEND found ${src})
    else()
      message(WARNING "${CMAKE_CURRENT_SOURCE_DIR}: missing source ${src} skipped")
    endif()
  endforeach()
  set(${OUT} ${found} PARENT_SCOPE)
endfunction()

function(cm_add_test)
  cmake_parse_arguments(T "GUI" "NAME;TIMEOUT" "SOURCES;LIBS" ${ARGN})
  cm_existing_sources(T_SOURCES ${T_SOURCES})
  add_executable(${T_NAME} ${T_SOURCES})
  if(T_GUI)
    target_link_libraries(${T_NAME} PRIVATE cm_test_guimain)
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

# cm_add_library(<name> [LOGIC] SOURCES ... LIBS ...)
# LOGIC libraries may link QtCore at most; the check keeps windows out of them.
function(cm_add_library NAME)
  cmake_parse_arguments(L "LOGIC" "" "SOURCES;LIBS" ${ARGN})
  cm_existing_sources(L_SOURCES ${L_SOURCES})
  add_library(${NAME} STATIC ${L_SOURCES})
  target_include_directories(${NAME} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${NAME} PUBLIC ${L_LIBS})
  if(L_LOGIC)
    foreach(lib IN LISTS L_LIBS)
      if(lib MATCHES "Qt6::(Widgets|Gui|PrintSupport)|QScintilla")
        message(FATAL_ERROR "${NAME} is a logic target and must not link ${lib}")
      endif()
    endforeach()
  endif()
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
