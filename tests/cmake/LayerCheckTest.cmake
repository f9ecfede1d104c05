# Run with cmake -P. The layer check on two small trees: a clean one passes;
# one with includes against the layers, or in a form that hides the folder
# they reach, fails, naming each file and line.
#   -DCHECK=<cmake/CheckLayers.cmake> -DWORK_DIR=<scratch folder>
include("${CMAKE_CURRENT_LIST_DIR}/CheckTreeSupport.cmake")
file(REMOVE_RECURSE "${WORK_DIR}")

# Blank lines, a continued macro, a semicolon and brackets come before the
# includes, so a miscounted line shows.
set(shape_cpp
  "#include \"geom/Shape.h\"\n"
  "\n"
  "#define TWICE(x) \\\n"
  "    ((x) + (x))\n"
  "static const char* parts[] = {\"a;b\", \"[\"};\n"
  "#include \"core/Math.h\"\n")
# Both trees hold what the rules allow: a folder's own headers by folder,
# by bare name and by a path that stays in the folder; lower layers' headers
# (platform is the lowest); a library's headers in either form. The clean
# tree has no shaders/ or scene/ folder: a missing layer is no error.
foreach(tree clean refused)
  file(WRITE "${WORK_DIR}/${tree}/platform/Files.h" "#pragma once\n")
  file(WRITE "${WORK_DIR}/${tree}/core/Math.h" "#pragma once\n#include \"platform/Files.h\"\n")
  file(WRITE "${WORK_DIR}/${tree}/geom/Shape.h" "#pragma once\n#include \"core/Math.h\"\n#include <vector>\n")
  file(WRITE "${WORK_DIR}/${tree}/geom/Shape.cpp" ${shape_cpp})
  file(WRITE "${WORK_DIR}/${tree}/geom/detail/Part.inl" "#include \"../Shape.h\"\n#include \"Part.h\"\n")
  file(WRITE "${WORK_DIR}/${tree}/app/main.cpp"
    "#include \"io/Options.h\"\n#include \"ui/Panel.h\"\n#include \"geom/Shape.h\"\n#include <GL/glew.h>\n"
    "#include \"GLFW/glfw3.h\"\n")
endforeach()

# The refused tree adds one fault per row of the table below.
set(r "${WORK_DIR}/refused")
file(APPEND "${r}/geom/Shape.cpp" "\n  #  include \"scene/Scene.h\"  // upward\n")
file(WRITE "${r}/io/Options.cpp" "#include \"io/Options.h\"\n#include \"ui/Panel.h\"\n")
file(WRITE "${r}/platform/Files.cpp" "#include \"platform/Files.h\"\n#include \"core/Math.h\"\n")
file(WRITE "${r}/geom/Angled.h" "#pragma once\n#include <scene/SceneDraw.h>\n#include <core/Math.h>\n")
file(WRITE "${r}/geom/Climbs.cpp" "#include \"../scene/SceneDraw.h\"\n#include \"detail/../../core/Math.h\"\n")
file(WRITE "${r}/geom/Tests.cpp" "#include \"tests/support/GlTest.h\"\n")
foreach(kind hpp inl ipp)
  file(WRITE "${r}/geom/Kind.${kind}" "#pragma once\n#include \"scene/SceneDraw.h\"\n")
endforeach()

expect_accepted(clean)
expect_refused(refused)
set(layers "(layers: platform -> core -> geom/shaders -> scene -> control -> ui/io -> app)")
set(out_of_folder "a path out of its folder hides which layer it reaches")
set(expected
  # upward, and sideways within one rank
  "geom/Shape.cpp:8: geom may not include scene/Scene.h ${layers}"
  "io/Options.cpp:2: io may not include ui/Panel.h ${layers}"
  # platform is below core
  "platform/Files.cpp:2: platform may not include core/Math.h ${layers}"
  # nothing in a layer includes what sits beside the layers
  "geom/Tests.cpp:1: geom may not include tests/support/GlTest.h ${layers}"
  # a Lumivex header in angle brackets, whichever layer it is in
  "geom/Angled.h:2: geom may not include <scene/SceneDraw.h>: a Lumivex header is included in quotes, as \"scene/SceneDraw.h\""
  "geom/Angled.h:3: geom may not include <core/Math.h>: a Lumivex header is included in quotes, as \"core/Math.h\""
  # a quoted path that leaves the file's folder, upward or not
  "geom/Climbs.cpp:1: geom may not include \"../scene/SceneDraw.h\": ${out_of_folder} (it is \"scene/SceneDraw.h\")"
  "geom/Climbs.cpp:2: geom may not include \"detail/../../core/Math.h\": ${out_of_folder} (it is \"core/Math.h\")"
  # every kind of source is read, not only .h and .cpp
  "geom/Kind.hpp:2: geom may not include scene/SceneDraw.h ${layers}"
  "geom/Kind.inl:2: geom may not include scene/SceneDraw.h ${layers}"
  "geom/Kind.ipp:2: geom may not include scene/SceneDraw.h ${layers}")
expect_only_these("may not include" ${expected})
file(REMOVE_RECURSE "${WORK_DIR}")
