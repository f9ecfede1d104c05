# Run with cmake -P. The unit-tie check on two small trees: a clean one
# passes; one with include circles (two units, and three) and with externs
# of other units' symbols fails, naming each tie with its files and lines.
#   -DCHECK=<cmake/CheckUnitTies.cmake> -DWORK_DIR=<scratch folder>
include("${CMAKE_CURRENT_LIST_DIR}/CheckTreeSupport.cmake")
file(REMOVE_RECURSE "${WORK_DIR}")

# Both trees: units that declare their own symbols extern in their headers
# and define them in their sources (a constant's definition is extern too;
# one line defines two); units that include
# one way only, by every form of include, a library's header and a missing
# one among them; an extern of a symbol that no unit holds.
foreach(tree clean tied)
  set(root "${WORK_DIR}/${tree}")
  file(WRITE "${root}/core/Math.h"
    "#pragma once\n\nextern int mathCalls;\nextern const double kTau;\ndouble Twice(double x);\n")
  file(WRITE "${root}/core/Math.cpp"
    "#include \"core/Math.h\"\n\nint mathCalls = 0;\nextern const double kTau = 6.28;\n\n"
    "double Twice(double x)\n{\n    return x + x;\n}\n")
  file(WRITE "${root}/geom/Mesh.h" "#pragma once\n\n#include \"core/Math.h\"\n\nvoid BuildMesh();\n")
  file(WRITE "${root}/geom/Mesh.cpp"
    "#include \"geom/Mesh.h\"\n\nint meshBuilds = 0, meshDrops = 0;\nstatic const char* names[2] = {\"a;b\", \"c\"};\n")
  file(WRITE "${root}/scene/Draw.h" "#pragma once\n#include <GL/glew.h>\n#include \"imgui.h\"\n")
  file(WRITE "${root}/scene/Draw.cpp" "#include \"Draw.h\"\n#include <geom/Mesh.h>\n#include \"../core/Math.h\"\n")
  file(WRITE "${root}/scene/Shape.h" "#pragma once\n")
  file(WRITE "${root}/scene/Shape.cpp" "#include \"scene/Shape.h\"\n#include \"Draw.h\"\nextern char** environ;\n")
  file(WRITE "${root}/app/main.cpp"
    "#include \"scene/Shape.h\"\n#include \"scene/Draw.h\"\nextern \"C\" {\n}\nint main() { return mathCalls; }\n")
endforeach()

# The tied tree: scene/Draw includes scene/Shape back; io/A -> io/B -> io/C
# -> io/A; ui/Panel declares core/Math's and geom/Mesh's symbols itself,
# after lines that a miscounting or list-splitting reader would trip on.
set(root "${WORK_DIR}/tied")
file(APPEND "${root}/scene/Draw.cpp" "\n#  include   <scene/Shape.h>  // back\n")
file(WRITE "${root}/io/A.h" "#pragma once\n#include \"io/B.h\"\n")
file(WRITE "${root}/io/B.h" "#pragma once\n")
file(WRITE "${root}/io/B.cpp" "#include \"io/B.h\"\n#include \"C.h\"\n")
file(WRITE "${root}/io/C.h" "#pragma once\n")
file(WRITE "${root}/io/C.cpp" "#include \"io/C.h\"\n\n#include \"../io/A.h\"\n")
file(WRITE "${root}/ui/Panel.cpp"
  "#include \"core/Math.h\"\n"
  "#define TWICE(x) \\\n"
  "    ((x) + (x))\n"
  "static const char* parts[] = {\"a;b\", \"[c\"};\n"
  "\n"
  "extern int mathCalls;\n"
  "  extern double Twice(double x);\n"
  "extern int meshDrops;\n"
  "extern const double kTau;\n")

expect_accepted(clean)
expect_refused(tied)
set(instead "itself (extern) instead of including its header")
expect_only_these("include circle|itself \\(extern\\)"
  "include circle io/A -> io/B -> io/C -> io/A: io/A.h:2 includes io/B.h, io/B.cpp:2 includes C.h, io/C.cpp:3 includes ../io/A.h"
  "include circle scene/Draw -> scene/Shape -> scene/Draw: scene/Draw.cpp:5 includes scene/Shape.h, scene/Shape.cpp:2 includes Draw.h"
  "ui/Panel.cpp:6: ui/Panel declares core/Math's mathCalls ${instead}"
  "ui/Panel.cpp:7: ui/Panel declares core/Math's Twice ${instead}"
  "ui/Panel.cpp:8: ui/Panel declares geom/Mesh's meshDrops ${instead}"
  "ui/Panel.cpp:9: ui/Panel declares core/Math's kTau ${instead}")
file(REMOVE_RECURSE "${WORK_DIR}")
