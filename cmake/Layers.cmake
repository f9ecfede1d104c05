# The layers of Lumivex's sources, read by the layer check (CheckLayers.cmake)
# and by the build, which reruns the check when any of these files changes.
#
# Lowest first, as folder=rank: a folder includes its own headers and those
# of lower ranks. Folders of one rank (geom and shaders, ui and io) are
# independent of each other. tests/, bench/ and fuzz/ sit beside the layers:
# they may include any of them, and no layer includes them. A folder that
# does not exist (yet) is simply empty.
set(lumivex_layer_ranks platform=0 core=1 geom=2 shaders=2 scene=3 control=4 ui=5 io=5 app=6)
set(lumivex_beside_layers tests bench fuzz)
# Every kind of source file in the layers, headers and inline parts included.
set(lumivex_source_kinds h hpp inl ipp cpp)

# <out>: the glob patterns of every source in the layers under <root>.
function(lumivex_layer_globs out root)
  set(globs "")
  foreach(entry IN LISTS lumivex_layer_ranks)
    string(REGEX REPLACE "=.*$" "" folder "${entry}")
    foreach(kind IN LISTS lumivex_source_kinds)
      list(APPEND globs "${root}/${folder}/*.${kind}")
    endforeach()
  endforeach()
  set(${out} ${globs} PARENT_SCOPE)
endfunction()

# <out>: the lines of <file>, one list item a line. What CMake's lists would
# read as escapes, brackets or separators is masked first, as <bs>, <sc>,
# <lb> and <rb>.
function(lumivex_source_lines out file)
  file(READ "${file}" text)
  string(REPLACE "\\" "<bs>" text "${text}")
  string(REPLACE ";" "<sc>" text "${text}")
  string(REPLACE "[" "<lb>" text "${text}")
  string(REPLACE "]" "<rb>" text "${text}")
  string(REPLACE "\n" ";" lines "${text}")
  set(${out} "${lines}" PARENT_SCOPE)
endfunction()
