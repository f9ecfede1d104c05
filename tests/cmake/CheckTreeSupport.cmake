# What the tests of the source checks share (LayerCheckTest.cmake,
# UnitTieCheckTest.cmake): each writes small trees under WORK_DIR and runs
# the check CHECK on them.

# Runs the check on WORK_DIR/<tree>; sets `status` and `output` (standard
# output and error together).
function(run_check tree)
  execute_process(COMMAND "${CMAKE_COMMAND}" "-DSOURCE_DIR=${WORK_DIR}/${tree}" -P "${CHECK}"
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(status ${status} PARENT_SCOPE)
  set(output "${out}${err}" PARENT_SCOPE)
endfunction()

# Fails unless the check accepts WORK_DIR/<tree>.
function(expect_accepted tree)
  run_check(${tree})
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "the ${tree} tree was refused (${status}):\n${output}")
  endif()
endfunction()

# Fails unless the check refuses WORK_DIR/<tree>; sets `output` to what it
# said.
function(expect_refused tree)
  run_check(${tree})
  if(status EQUAL 0)
    message(FATAL_ERROR "the ${tree} tree passed:\n${output}")
  endif()
  set(output "${output}" PARENT_SCOPE)
endfunction()

# Fails unless `output` holds each of the lines that follow, and `pattern`
# matches in it exactly as often: the refusals expected, and no others.
function(expect_only_these pattern)
  foreach(line IN LISTS ARGN)
    string(FIND "${output}" "${line}\n" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "expected \"${line}\" in:\n${output}")
    endif()
  endforeach()
  list(LENGTH ARGN wanted)
  string(REGEX MATCHALL "${pattern}" found "${output}")
  list(LENGTH found count)
  if(NOT count EQUAL wanted)
    message(FATAL_ERROR "expected ${wanted} refusals, got ${count}:\n${output}")
  endif()
endfunction()
