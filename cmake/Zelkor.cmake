include(GoogleTest)

# Shared helpers for the module build files.

# A library that the programs load by name: no "lib" prefix, a plain ".so",
# placed beside the programs.
function(zelkor_loadable_library name)
  add_library(${name} MODULE ${ARGN})
  set_target_properties(${name} PROPERTIES PREFIX "" SUFFIX ".so"
    LIBRARY_OUTPUT_DIRECTORY ${ZELKOR_BIN_DIR})
endfunction()

# Numerical code is built value-safe: no fast-math and no contraction of
# a*b+c into fused multiply-adds, so results do not move with the compiler.
function(zelkor_value_safe target)
  target_compile_options(${target} PRIVATE -ffp-contract=off -fno-fast-math)
endfunction()

# zelkor_add_test(<name> SOURCES a.cpp ... [LIBS x y ...] [GUI [WM] [SCREENS WxH ...]])
# One GoogleTest program; each test case becomes one ctest entry. Tests
# marked GUI carry the label "gui" and each runs on a virtual X server of
# its own with a scratch HOME and profile (scripts/on-own-display), so they
# can run side by side; WM puts a window manager on that server too.
# SCREENS lists the screen sizes the tests run on (default 1280x1024);
# on any other size each test is named "<WxH>/<test>" and always has a
# window manager, as a user's small screen does.
function(zelkor_add_test name)
  cmake_parse_arguments(T "GUI;WM" "" "SOURCES;LIBS;SCREENS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main GTest::gmock Threads::Threads)
  target_compile_definitions(${name} PRIVATE
    ZELKOR_TEST_DATA_DIR="${PROJECT_SOURCE_DIR}/tests/data"
    ZELKOR_BIN_DIR="${ZELKOR_BIN_DIR}")
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  if(T_GUI)
    set(labels gui)
    set(display ${PROJECT_SOURCE_DIR}/scripts/on-own-display)
    if(T_WM)
      list(APPEND display --wm)
    endif()
    set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR "${display}")
  else()
    set(labels unit)
  endif()
  if(NOT T_SCREENS)
    set(T_SCREENS 1280x1024)
  endif()
  foreach(screen ${T_SCREENS})
    if(screen STREQUAL "1280x1024")
      gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
        WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/tests
        PROPERTIES LABELS "${labels}" TIMEOUT 600)
    else()
      gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST TEST_PREFIX "${screen}/"
        WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/tests
        PROPERTIES LABELS "${labels}" TIMEOUT 600 ENVIRONMENT "ZELKOR_DESKTOP=${screen}")
    endif()
  endforeach()
endfunction()

# zelkor_add_bench(<name> SOURCES a.cpp ... [LIBS x y ...])
function(zelkor_add_bench name)
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${B_SOURCES})
  target_link_libraries(${name} PRIVATE ${B_LIBS} benchmark::benchmark benchmark::benchmark_main)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
endfunction()

# Adds each listed sub-folder that has a build file; modules arrive one by
# one, so a folder without one is simply not built yet.
function(zelkor_add_subdirs)
  foreach(d ${ARGN})
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${d}/CMakeLists.txt)
      add_subdirectory(${d})
    endif()
  endforeach()
endfunction()
