# house_library(NAME [DEPS ...]): a library of every .cpp under the calling folder
# (static, or shared with HOUSE_SHARED_MODULES), registered with the aggregate named
# by its prefix (engine_core joins `engine`, game_core joins `game`).
function(house_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(sources)
    add_library(${name} ${HOUSE_MODULE_KIND} ${sources})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
  string(REGEX MATCH "^[a-z]+" group ${name})
  set_property(GLOBAL APPEND PROPERTY house_${group}_modules ${name})
endfunction()

function(house_aggregate group)
  get_property(modules GLOBAL PROPERTY house_${group}_modules)
  add_library(${group} INTERFACE)
  target_link_libraries(${group} INTERFACE ${modules})
endfunction()

# house_test_support(NAME SOURCES ... DEPS ...): test helpers of the calling folder that
# test programs of other folders link too (compiled once, not in every program that uses
# them). Call it before the folder's house_test, which leaves these sources out.
function(house_test_support name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} GTest::gtest)
  target_compile_definitions(${name} PRIVATE
    HOUSE_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    HOUSE_BINARY_DIR="${CMAKE_BINARY_DIR}")
  list(TRANSFORM ARG_SOURCES PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)
  set_property(DIRECTORY APPEND PROPERTY house_test_support_sources ${ARG_SOURCES})
endfunction()

# house_test(NAME DEPS ... [SHARDS n]): one GoogleTest program of every .cpp in the calling folder. With SHARDS,
# ctest runs it as n programs, each with its share of the tests (GoogleTest's sharding), so a long program runs in
# parallel; a share may take 25 minutes (a sanitizer build on a loaded machine).
function(house_test name)
  cmake_parse_arguments(ARG "" "SHARDS" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  get_property(support DIRECTORY PROPERTY house_test_support_sources)
  if(support)
    list(REMOVE_ITEM sources ${support})
  endif()
  if(NOT sources)
    return()  # a test folder without tests yet
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    HOUSE_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    HOUSE_BINARY_DIR="${CMAKE_BINARY_DIR}")
  if(NOT ARG_SHARDS)
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES TIMEOUT 600)
    return()
  endif()
  math(EXPR last "${ARG_SHARDS} - 1")
  foreach(shard RANGE ${last})
    math(EXPR number "${shard} + 1")
    add_test(NAME ${name}_${number}of${ARG_SHARDS} COMMAND ${name})
    set_tests_properties(${name}_${number}of${ARG_SHARDS} PROPERTIES TIMEOUT 1500
      ENVIRONMENT "GTEST_TOTAL_SHARDS=${ARG_SHARDS};GTEST_SHARD_INDEX=${shard}")
  endforeach()
endfunction()
