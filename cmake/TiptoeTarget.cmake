# Our own code builds with warnings as errors; library headers come in as system
# headers so their warnings stay theirs.
function(tiptoe_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror
    -Wno-missing-field-initializers)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    # clang takes a coroutine that starts its own next round for endless recursion.
    target_compile_options(${target} PRIVATE -Wno-infinite-recursion)
  endif()
endfunction()

# tiptoe_library(name SOURCES ... DEPS ...): a static library rooted at the repo, so
# includes read "engine/core/Object.h".
function(tiptoe_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  tiptoe_warnings(${name})
endfunction()

# tiptoe_test(name SOURCES ... DEPS ...): a GoogleTest executable registered with CTest.
function(tiptoe_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  target_compile_definitions(${name} PRIVATE TIPTOE_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  tiptoe_warnings(${name})
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "TIPTOE_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
endfunction()
