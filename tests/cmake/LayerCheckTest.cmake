# Run with cmake -P. The layer check on two small trees: a clean one passes;
# one with upward includes (one from the platform layer) and a sideways one
# fails, naming each file and line.
#   -DCHECK=<cmake/CheckLayers.cmake> -DWORK_DIR=<scratch folder>
file(REMOVE_RECURSE "${WORK_DIR}")

function(run_check tree)
  execute_process(COMMAND "${CMAKE_COMMAND}" "-DSOURCE_DIR=${WORK_DIR}/${tree}" -P "${CHECK}"
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(status ${status} PARENT_SCOPE)
  set(output "${out}${err}" PARENT_SCOPE)
endfunction()

# Blank lines, a continued macro and a semicolon come before the includes, so
# a miscounted line shows.
set(shape_cpp
  "#include \"geom/Shape.h\"\n"
  "\n"
  "#define TWICE(x) \\\n"
  "    ((x) + (x))\n"
  "static const char* parts = \"a;b\";\n"
  "#include \"core/Math.h\"\n")
foreach(tree clean upward)
  file(WRITE "${WORK_DIR}/${tree}/platform/Files.h" "#pragma once\n")
  file(WRITE "${WORK_DIR}/${tree}/core/Math.h" "#pragma once\n#include \"platform/Files.h\"\n")
  file(WRITE "${WORK_DIR}/${tree}/geom/Shape.h" "#pragma once\n#include \"core/Math.h\"\n")
  file(WRITE "${WORK_DIR}/${tree}/geom/Shape.cpp" ${shape_cpp})
  file(WRITE "${WORK_DIR}/${tree}/app/main.cpp"
    "#include \"io/Options.h\"\n#include \"ui/Panel.h\"\n#include \"geom/Shape.h\"\n#include <GL/glew.h>\n")
endforeach()
file(APPEND "${WORK_DIR}/upward/geom/Shape.cpp" "\n  #  include \"scene/Scene.h\"  // upward\n")
file(WRITE "${WORK_DIR}/upward/io/Options.cpp" "#include \"io/Options.h\"\n#include \"ui/Panel.h\"\n")
file(WRITE "${WORK_DIR}/upward/platform/Files.cpp" "#include \"platform/Files.h\"\n#include \"core/Math.h\"\n")

run_check(clean)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the clean tree was refused (${status}):\n${output}")
endif()

run_check(upward)
if(status EQUAL 0)
  message(FATAL_ERROR "the tree with an upward include passed:\n${output}")
endif()
set(layers "(layers: platform -> core -> geom/shaders -> scene -> control -> ui/io -> app)")
foreach(expected
    "geom/Shape.cpp:8: geom may not include scene/Scene.h ${layers}"
    "io/Options.cpp:2: io may not include ui/Panel.h ${layers}"
    "platform/Files.cpp:2: platform may not include core/Math.h ${layers}")
  string(FIND "${output}" "${expected}\n" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "expected \"${expected}\" in:\n${output}")
  endif()
endforeach()
string(REGEX MATCHALL "may not include" refusals "${output}")
list(LENGTH refusals count)
if(NOT count EQUAL 3)
  message(FATAL_ERROR "expected three refusals, got ${count}:\n${output}")
endif()
file(REMOVE_RECURSE "${WORK_DIR}")
