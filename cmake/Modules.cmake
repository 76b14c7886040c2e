# One object library per source folder; its sources are every .cpp in the folder, so adding a file
# needs no edit here. Object libraries keep every object file in the link, which the self-registering
# component types rely on; an executable therefore names every module it uses.
function(pinband_warnings target)
  if(EMSCRIPTEN)
    target_compile_options(${target} PRIVATE -Wall -Wextra)
  else()
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow=local -Wnon-virtual-dtor)
  endif()
endfunction()

function(pinband_module name)
  cmake_parse_arguments(ARG "" "" "DEPS;SOURCES;EXCLUDE" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  # EXCLUDE: file names left out of this build (sources that do not exist on a target).
  foreach(skip ${ARG_EXCLUDE})
    list(REMOVE_ITEM sources "${CMAKE_CURRENT_SOURCE_DIR}/${skip}")
  endforeach()
  add_library(${name} OBJECT ${sources} ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}")
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  pinband_warnings(${name})
endfunction()

function(pinband_link_modules target)
  target_link_libraries(${target} PRIVATE ${ARGN})
endfunction()

# One GoogleTest program per test folder.
function(pinband_test_folder folder)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp")
  if(NOT sources)
    return()
  endif()
  set(target "test_${folder}")
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE GTest::gtest GTest::gtest_main GTest::gmock pinband_testing)
  pinband_link_modules(${target} ${ARG_DEPS})
  pinband_warnings(${target})
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "PINBAND_CONTENT_DIR=${PINBAND_CONTENT_DIR}")
endfunction()
