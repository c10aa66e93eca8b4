# unit_fuzz_target(NAME <target> [QUIET] [SAMPLE_SKIN] [LZIP_DLL] SOURCES <files...> [LIBS <libs...>]
#                  [DICT <file>] [INPUTS <dirs...>])
#
# A libFuzzer target for one of the unit's parsers, built only with clang (which carries libFuzzer):
# the parser's sources are compiled in with the fuzzer's coverage instrumentation, the libraries
# they need are linked as the build made them (see UNIT_FUZZ_COVERAGE). It joins the `fuzzers`
# target, and a bounded run of it is a CTest test labelled `fuzz`: new inputs go to a corpus in the
# build tree, seeded with INPUTS and the kept inputs (<folder>/fuzz/seeds/<name>/,
# <folder>/tests/fixtures/<name>/, the name without "_fuzz"); a failing input is written to
# <build>/fuzz/<target>/artifacts/ and fails the test. QUIET sends what
# the parser prints for each bad input nowhere (libFuzzer's own lines and any sanitizer report stay).
# SAMPLE_SKIN gives the target the generated sample skin's folder (SAMPLE_SKIN_DIR), LZIP_DLL the
# built decompression library's path (LZIP_DLL_PATH), each built before the target.
set(UNIT_FUZZ_SECONDS 30 CACHE STRING "Seconds each fuzz test runs its fuzzer")
# The fuzz build instruments every library for the fuzzers' coverage, so that a target that links a
# program's library (with the sanitizers of UNIT_SANITIZE) is guided into the code it calls.
option(UNIT_FUZZ_COVERAGE "Instrument every library for the fuzz targets' coverage (clang)" OFF)
# It is optimised (-O1, as libFuzzer's own advice has it): at -O0 every pixel helper and every
# std:: accessor is a call of its own and the paints behind the frame targets cost most of a run.
# The display library's pixel loops carry no coverage (fuzz_coverage_ignore.txt).
set(UNIT_FUZZ_COVERAGE_IGNORE -fsanitize-coverage-ignorelist=${CMAKE_CURRENT_LIST_DIR}/fuzz_coverage_ignore.txt)
if(UNIT_FUZZ_COVERAGE AND CMAKE_CXX_COMPILER_ID MATCHES Clang)
  add_compile_options(-fsanitize=fuzzer-no-link ${UNIT_FUZZ_COVERAGE_IGNORE} -O1)
endif()
if(NOT TARGET fuzzers)
  add_custom_target(fuzzers)
endif()

function(unit_fuzz_target)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES Clang)
    return()
  endif()
  cmake_parse_arguments(UF "QUIET;SAMPLE_SKIN;LZIP_DLL" "NAME;DICT" "SOURCES;LIBS;INPUTS" ${ARGN})
  set(sanitizers -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined)
  add_executable(${UF_NAME} ${UF_SOURCES})
  target_include_directories(${UF_NAME} PRIVATE ${PROJECT_SOURCE_DIR})
  target_compile_options(${UF_NAME} PRIVATE ${sanitizers} ${UNIT_FUZZ_COVERAGE_IGNORE})
  target_link_options(${UF_NAME} PRIVATE ${sanitizers})
  target_link_libraries(${UF_NAME} PRIVATE ${UF_LIBS})
  add_dependencies(fuzzers ${UF_NAME})
  if(UF_SAMPLE_SKIN)
    target_compile_definitions(${UF_NAME} PRIVATE SAMPLE_SKIN_DIR="${PROJECT_BINARY_DIR}/skin/out")
    add_dependencies(${UF_NAME} sample_skin)
  endif()
  if(UF_LZIP_DLL)
    target_compile_definitions(${UF_NAME} PRIVATE LZIP_DLL_PATH="$<TARGET_FILE:platform_lzip>")
    add_dependencies(${UF_NAME} platform_lzip)
  endif()

  set(work ${PROJECT_BINARY_DIR}/fuzz/${UF_NAME})
  file(MAKE_DIRECTORY ${work}/corpus ${work}/artifacts)
  # The inputs kept in the tree for the target (its name without "_fuzz"): its seeds and the inputs
  # that once made it fail, which a regular test of the parser replays too (unit_fuzz_replay).
  string(REGEX REPLACE "_fuzz$" "" kept ${UF_NAME})
  set(inputs)
  foreach(dir IN LISTS UF_INPUTS ITEMS ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/seeds/${kept}
                                       ${CMAKE_CURRENT_SOURCE_DIR}/tests/fixtures/${kept})
    if(EXISTS ${dir})
      list(APPEND inputs ${dir})
    endif()
  endforeach()
  set(dict)
  if(UF_DICT)
    set(dict -dict=${UF_DICT})
  endif()
  set(quiet)
  if(UF_QUIET)
    set(quiet -close_fd_mask=2)
  endif()
  add_test(NAME ${UF_NAME}
    COMMAND ${UF_NAME} -max_total_time=${UNIT_FUZZ_SECONDS} -timeout=10 -rss_limit_mb=2048 -max_len=8192
      ${dict} ${quiet} -artifact_prefix=${work}/artifacts/ ${work}/corpus ${inputs}
    WORKING_DIRECTORY ${work})
  math(EXPR timeout "${UNIT_FUZZ_SECONDS} + 60")
  set_tests_properties(${UF_NAME} PROPERTIES LABELS fuzz TIMEOUT ${timeout})
  # The target's unit (its root of files, which many targets write an input into) in memory: on a
  # disk each input's file write and truncation waited for the file system.
  if(IS_DIRECTORY /dev/shm)
    set_tests_properties(${UF_NAME} PROPERTIES ENVIRONMENT TMPDIR=/dev/shm)
  endif()
endfunction()

# unit_fuzz_replay(<test target>): the test target's replays of fuzz inputs find the inputs kept in
# the tree (<folder>/fuzz/seeds/<fuzz target>/, <folder>/tests/fixtures/<fuzz target>/) through
# UNIT_SOURCE_DIR.
function(unit_fuzz_replay tests)
  if(TARGET ${tests})
    target_compile_definitions(${tests} PRIVATE UNIT_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  endif()
endfunction()
