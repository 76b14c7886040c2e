# One object library per source folder; its sources are every .cpp in the folder, so adding a file
# needs no edit here. Object libraries keep every object file in the link, which the self-registering
# component types rely on; an executable therefore names every module it uses.
function(pinband_warnings target)
  if(EMSCRIPTEN)
    target_compile_options(${target} PRIVATE -Wall -Wextra)
  elseif(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow-uncaptured-local -Wnon-virtual-dtor)
  else()
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow=local -Wnon-virtual-dtor)
  endif()
endfunction()

# FOLDERS: subfolders whose sources make up the module instead of the module's own folder (a module
# split by concern); a listed folder that does not exist stops the configure.
function(pinband_module name)
  cmake_parse_arguments(ARG "" "" "DEPS;FOLDERS" ${ARGN})
  if(ARG_FOLDERS)
    set(sources "")
    foreach(folder ${ARG_FOLDERS})
      if(NOT IS_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}/${folder}")
        message(FATAL_ERROR "${name}: folder ${CMAKE_CURRENT_SOURCE_DIR}/${folder} is missing")
      endif()
      file(GLOB folder_sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp")
      list(APPEND sources ${folder_sources})
    endforeach()
  else()
    file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  endif()
  add_library(${name} OBJECT ${sources})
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
    message(FATAL_ERROR "tests/${folder} has no test sources")
  endif()
  set(target "test_${folder}")
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE GTest::gtest GTest::gtest_main GTest::gmock pinband_testing)
  pinband_link_modules(${target} ${ARG_DEPS})
  pinband_warnings(${target})
  # Each folder's tests carry its name as a label: `ctest -L puzzle` runs them alone.
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "PINBAND_CONTENT_DIR=${PINBAND_CONTENT_DIR}"
                       LABELS ${folder})
endfunction()
