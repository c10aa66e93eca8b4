# unit_discover_tests(<test executable> <label>): each GoogleTest case of the executable a CTest test
# with the label (`ctest -L corvane`), told where the build is.
function(unit_discover_tests executable label)
  gtest_discover_tests(${executable} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 30
    PROPERTIES ENVIRONMENT "UNIT_BUILD_DIR=${PROJECT_BINARY_DIR}" LABELS ${label})
endfunction()

# unit_library(NAME <target> [SHARED] [SUBFOLDERS <folders>...] [DEPS <targets/libs>...]
#              [TEST_DEPS <targets/libs>...])
#
# Builds the folder's *.cpp (not main.cpp, not tests/) and those of each of its SUBFOLDERS (a
# program's screens or roles) into one library whose headers are included from the project root
# ("platform/kernel/event.h", "setting/eq/eq_dial.h"), and the tests/*.cpp of the folder and of
# each subfolder into <target>_tests (only with UNIT_TESTS), each GoogleTest case a CTest test of
# its own labelled with the library's name.
function(unit_library)
  cmake_parse_arguments(UL "SHARED" "NAME" "SUBFOLDERS;DEPS;TEST_DEPS" ${ARGN})
  set(folders ${CMAKE_CURRENT_SOURCE_DIR})
  foreach(sub IN LISTS UL_SUBFOLDERS)
    if(NOT IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${sub})
      message(FATAL_ERROR "unit_library(${UL_NAME}): no subfolder ${sub}")
    endif()
    list(APPEND folders ${CMAKE_CURRENT_SOURCE_DIR}/${sub})
  endforeach()
  set(source_globs)
  set(test_globs)
  foreach(folder IN LISTS folders)
    list(APPEND source_globs ${folder}/*.cpp)
    list(APPEND test_globs ${folder}/tests/*.cpp)
  endforeach()
  file(GLOB sources CONFIGURE_DEPENDS ${source_globs})
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  if(NOT sources)
    # A folder whose code is still to come: headers only.
    add_library(${UL_NAME} INTERFACE)
    target_include_directories(${UL_NAME} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${UL_NAME} INTERFACE ${UL_DEPS} Threads::Threads)
    return()
  endif()
  if(UL_SHARED)
    add_library(${UL_NAME} SHARED ${sources})
  else()
    add_library(${UL_NAME} STATIC ${sources})
  endif()
  target_include_directories(${UL_NAME} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${UL_NAME} PUBLIC ${UL_DEPS} Threads::Threads)

  file(GLOB tests CONFIGURE_DEPENDS ${test_globs})
  if(tests AND UNIT_TESTS)
    add_executable(${UL_NAME}_tests ${tests})
    target_link_libraries(${UL_NAME}_tests PRIVATE ${UL_NAME} ${UL_TEST_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
    unit_discover_tests(${UL_NAME}_tests ${UL_NAME})
  endif()
endfunction()

# unit_program(NAME <target> OUTPUT <file name> DEPS ...): a program's main.cpp linked with its library.
function(unit_program)
  cmake_parse_arguments(UP "" "NAME;OUTPUT" "DEPS" ${ARGN})
  if(NOT EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/main.cpp)
    return()  # a program whose main is still to come
  endif()
  add_executable(${UP_NAME} ${CMAKE_CURRENT_SOURCE_DIR}/main.cpp)
  target_link_libraries(${UP_NAME} PRIVATE ${UP_DEPS})
  if(UP_OUTPUT)
    set_target_properties(${UP_NAME} PROPERTIES OUTPUT_NAME ${UP_OUTPUT})
  endif()
endfunction()

# use_the_built_programs(<target>): a test or benchmark that installs the built programs into its
# units needs them built, and their places.
function(use_the_built_programs target)
  add_dependencies(${target} setting_program tuner_program bluetooth_program movix_program demo_program)
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
  target_compile_definitions(${target} PRIVATE
    SETTING_EXE="$<TARGET_FILE:setting_program>"
    TUNER_EXE="$<TARGET_FILE:tuner_program>"
    BLUETOOTH_EXE="$<TARGET_FILE:bluetooth_program>"
    MOVIX_EXE="$<TARGET_FILE:movix_program>"
    DEMO_EXE="$<TARGET_FILE:demo_program>")
endfunction()

# A test program whose tests boot units laid out from this build: the launcher, the programs, the
# navigation stand-in, lzip.dll, the sample skin and the launcher's stand-in program (FAKE_PROGRAM)
# must be built first. Most of them are added after the calling folder, so the dependencies are
# added once every folder is in.
function(unit_tests_boot_units tests)
  if(TARGET ${tests})
    # A deferred call's arguments are read when it runs: the name goes in as it is now.
    cmake_language(EVAL CODE "cmake_language(DEFER DIRECTORY [[${PROJECT_SOURCE_DIR}]] CALL unit_tests_need_the_unit [[${tests}]])")
  endif()
endfunction()

function(unit_tests_need_the_unit tests)
  foreach(target corvane-exe setting_program tuner_program bluetooth_program movix_program demo_program
                 navi-sim platform_lzip sample_skin corvane_fake_program)
    if(TARGET ${target})
      add_dependencies(${tests} ${target})
    endif()
  endforeach()
  if(TARGET corvane_fake_program)
    target_compile_definitions(${tests} PRIVATE FAKE_PROGRAM="$<TARGET_FILE:corvane_fake_program>")
  endif()
endfunction()
