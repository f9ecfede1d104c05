# Run with cmake -P. Configures a parent project that adds Lumivex with
# add_subdirectory while GoogleTest and Google Benchmark cannot be found: it
# must configure, with Lumivex's tests and benchmarks off.
#   -DLUMIVEX_SOURCE_DIR=<Lumivex's sources> -DWORK_DIR=<scratch folder>
#   -DCXX_COMPILER=<the compiler of the build under test>
file(REMOVE_RECURSE "${WORK_DIR}")
file(WRITE "${WORK_DIR}/parent/CMakeLists.txt"
  "cmake_minimum_required(VERSION 3.20)\n"
  "project(Parent LANGUAGES CXX)\n"
  "add_subdirectory(\"${LUMIVEX_SOURCE_DIR}\" lumivex)\n")
execute_process(
  COMMAND "${CMAKE_COMMAND}" -S "${WORK_DIR}/parent" -B "${WORK_DIR}/build"
    "-DCMAKE_CXX_COMPILER=${CXX_COMPILER}"
    -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the parent project did not configure (${status}):\n${out}${err}")
endif()
file(STRINGS "${WORK_DIR}/build/CMakeCache.txt" options REGEX "^LUMIVEX_BUILD_(TESTS|BENCH):")
list(SORT options)
if(NOT options STREQUAL "LUMIVEX_BUILD_BENCH:BOOL=OFF;LUMIVEX_BUILD_TESTS:BOOL=OFF")
  message(FATAL_ERROR "expected tests and benchmarks off in a parent project, got: ${options}")
endif()
file(REMOVE_RECURSE "${WORK_DIR}")
