# Run with cmake -P. Configures Lumivex alone, which must default its build
# type; then a parent project that adds Lumivex with
# add_subdirectory and links one of its libraries, while GoogleTest and
# Google Benchmark cannot be found. It must configure, with Lumivex's tests
# and benchmarks off, its build type left to the parent, and none of
# Lumivex's own compile flags on the parent's target (asked for with
# -Werror and the sanitizers on, so that every one of them would show).
#   -DLUMIVEX_SOURCE_DIR=<Lumivex's sources> -DWORK_DIR=<scratch folder>
#   -DCXX_COMPILER=<the compiler of the build under test>
file(REMOVE_RECURSE "${WORK_DIR}")

# On its own, Lumivex gives the build type its default.
execute_process(
  COMMAND "${CMAKE_COMMAND}" -E env --unset=CMAKE_BUILD_TYPE
    "${CMAKE_COMMAND}" -S "${LUMIVEX_SOURCE_DIR}" -B "${WORK_DIR}/alone" -G "Unix Makefiles"
    "-DCMAKE_CXX_COMPILER=${CXX_COMPILER}" -DLUMIVEX_BUILD_TESTS=OFF -DLUMIVEX_BUILD_BENCH=OFF
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "Lumivex alone did not configure (${status}):\n${out}${err}")
endif()
file(STRINGS "${WORK_DIR}/alone/CMakeCache.txt" build_type REGEX "^CMAKE_BUILD_TYPE:")
if(NOT build_type MATCHES "^CMAKE_BUILD_TYPE:[A-Z]+=RelWithDebInfo$")
  message(FATAL_ERROR "Lumivex alone should build RelWithDebInfo, got: ${build_type}")
endif()

file(WRITE "${WORK_DIR}/parent/CMakeLists.txt"
  "cmake_minimum_required(VERSION 3.20)\n"
  "project(Parent LANGUAGES CXX)\n"
  "add_subdirectory(\"${LUMIVEX_SOURCE_DIR}\" lumivex)\n"
  "add_executable(parent_app main.cpp)\n"
  "target_link_libraries(parent_app PRIVATE lumivex_geom)\n")
file(WRITE "${WORK_DIR}/parent/main.cpp" "#include \"geom/GlGeomSphere.h\"\nint main() { return 0; }\n")
execute_process(
  COMMAND "${CMAKE_COMMAND}" -E env --unset=CMAKE_BUILD_TYPE
    "${CMAKE_COMMAND}" -S "${WORK_DIR}/parent" -B "${WORK_DIR}/build" -G "Unix Makefiles"
    "-DCMAKE_CXX_COMPILER=${CXX_COMPILER}"
    -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON
    -DLUMIVEX_WERROR=ON -DLUMIVEX_SANITIZE=ON
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the parent project did not configure (${status}):\n${out}${err}")
endif()
file(STRINGS "${WORK_DIR}/build/CMakeCache.txt" options REGEX "^LUMIVEX_BUILD_(TESTS|BENCH):")
list(SORT options)
if(NOT options STREQUAL "LUMIVEX_BUILD_BENCH:BOOL=OFF;LUMIVEX_BUILD_TESTS:BOOL=OFF")
  message(FATAL_ERROR "expected tests and benchmarks off in a parent project, got: ${options}")
endif()
file(STRINGS "${WORK_DIR}/build/CMakeCache.txt" build_type REGEX "^CMAKE_BUILD_TYPE:")
if(NOT build_type MATCHES "^CMAKE_BUILD_TYPE:[A-Z]+=$")
  message(FATAL_ERROR "a parent that sets no build type got one from Lumivex: ${build_type}")
endif()

# The flags as the generated build passes them: Lumivex's library has its
# own, the parent's program none of them. The one thing that reaches its link
# line is the sanitizer runtime, which a library compiled for it needs.
set(own_flags -Wall -Wextra -Werror -ffp-contract=off -fsanitize=address,undefined)
file(READ "${WORK_DIR}/build/lumivex/geom/CMakeFiles/lumivex_geom.dir/flags.make" library_flags)
foreach(flag IN LISTS own_flags)
  string(FIND "${library_flags}" " ${flag}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "lumivex_geom lacks its own ${flag}, so its absence below proves nothing:\n${library_flags}")
  endif()
endforeach()
file(READ "${WORK_DIR}/build/CMakeFiles/parent_app.dir/flags.make" parent_flags)
file(READ "${WORK_DIR}/build/CMakeFiles/parent_app.dir/link.txt" parent_link)
foreach(flag -Wall -Wextra -Werror -ffp-contract -fno-sanitize-recover -fno-omit-frame-pointer)
  string(FIND "${parent_flags}${parent_link}" "${flag}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "Lumivex's ${flag} reached the parent's target:\n${parent_flags}${parent_link}")
  endif()
endforeach()
string(FIND "${parent_flags}" "-fsanitize" at)
if(NOT at EQUAL -1)
  message(FATAL_ERROR "Lumivex's sanitizer flags reached the parent's compile line:\n${parent_flags}")
endif()
file(REMOVE_RECURSE "${WORK_DIR}")
