# Run with cmake -P. Building the program alone (--target lumivex) runs the
# layer check, before anything is compiled: a copy of the sources with an
# upward include in a header that nothing compiles fails to build, says why,
# and leaves no object file.
#   -DSOURCE_DIR=<Lumivex's sources> -DWORK_DIR=<scratch folder>
#   -DCXX_COMPILER=<the compiler the suite is built with>
cmake_minimum_required(VERSION 3.20)
include("${SOURCE_DIR}/cmake/Layers.cmake")
file(REMOVE_RECURSE "${WORK_DIR}")

set(copy "${WORK_DIR}/src")
file(COPY "${SOURCE_DIR}/CMakeLists.txt" "${SOURCE_DIR}/cmake" DESTINATION "${copy}")
foreach(entry IN LISTS lumivex_layer_ranks)
  string(REGEX REPLACE "=.*$" "" folder "${entry}")
  if(IS_DIRECTORY "${SOURCE_DIR}/${folder}")
    file(COPY "${SOURCE_DIR}/${folder}" DESTINATION "${copy}")
  endif()
endforeach()
file(WRITE "${copy}/geom/Upward.inl" "#include \"app/FrameLoop.h\"\n")

execute_process(COMMAND "${CMAKE_COMMAND}" -S "${copy}" -B "${WORK_DIR}/build" "-DCMAKE_CXX_COMPILER=${CXX_COMPILER}"
    -DLUMIVEX_BUILD_TESTS=OFF -DLUMIVEX_BUILD_BENCH=OFF
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the copy did not configure (${status}):\n${out}${err}")
endif()
execute_process(COMMAND "${CMAKE_COMMAND}" --build "${WORK_DIR}/build" --target lumivex -j 2
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(output "${out}${err}")
if(status EQUAL 0)
  message(FATAL_ERROR "lumivex built past an upward include:\n${output}")
endif()
string(FIND "${output}" "geom/Upward.inl:1: geom may not include app/FrameLoop.h" at)
if(at EQUAL -1)
  message(FATAL_ERROR "the build failed, but not with the layer check's refusal:\n${output}")
endif()
file(GLOB_RECURSE objects "${WORK_DIR}/build/*.o" "${WORK_DIR}/build/*.obj")
if(objects)
  list(GET objects 0 first)
  message(FATAL_ERROR "the build compiled before the check refused (${first}):\n${output}")
endif()
file(REMOVE_RECURSE "${WORK_DIR}")
