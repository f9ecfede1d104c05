# Refuses an include that runs up the layers, naming the file and the line.
# Run with cmake -P (nothing else is needed):
#   cmake -DSOURCE_DIR=<Lumivex's sources> [-DSTAMP=<file touched on success>]
#         -P cmake/CheckLayers.cmake
#
# Layers, lowest first; a folder includes its own headers and those of the
# layers below it. Folders that share a layer (geom and shaders, io and ui)
# are independent of each other, so neither includes the other. Nothing in a
# layer includes tests/, bench/ or fuzz/, which sit beside the layers.
cmake_minimum_required(VERSION 3.20)

set(layer_ranks platform=0 core=1 geom=2 shaders=2 scene=3 control=4 io=5 ui=5 app=6)
set(layer_order "platform -> core -> geom/shaders -> scene -> control -> ui/io -> app")
set(beside tests bench fuzz)

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "CheckLayers.cmake: -DSOURCE_DIR=<source folder> is needed")
endif()

foreach(entry IN LISTS layer_ranks)
  string(REPLACE "=" ";" pair "${entry}")
  list(GET pair 0 folder)
  list(GET pair 1 rank)
  set(rank_${folder} ${rank})
  list(APPEND folders ${folder})
endforeach()

set(refusals 0)
foreach(folder IN LISTS folders)
  file(GLOB_RECURSE sources RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/${folder}/*.h" "${SOURCE_DIR}/${folder}/*.cpp")
  list(SORT sources)
  foreach(source IN LISTS sources)
    file(STRINGS "${SOURCE_DIR}/${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[A-Za-z0-9_]+/[^\"]*\"")
    if(NOT includes)
      continue()
    endif()
    # Line numbers: each include line is found after the previous one, and
    # the newlines before it are counted.
    file(READ "${SOURCE_DIR}/${source}" text)
    string(PREPEND text "\n")
    set(offset 0)
    set(line 0)
    foreach(directive IN LISTS includes)
      string(SUBSTRING "${text}" ${offset} -1 rest)
      string(FIND "${rest}" "\n${directive}" at)
      string(SUBSTRING "${rest}" 0 ${at} skipped)
      string(REGEX REPLACE "[^\n]" "" newlines "${skipped}")
      string(LENGTH "${newlines}" count)
      math(EXPR line "${line} + ${count} + 1")
      math(EXPR offset "${offset} + ${at} + 1")

      string(REGEX REPLACE "^[^\"]*\"([^\"]*)\".*$" "\\1" header "${directive}")
      string(REGEX REPLACE "/.*$" "" target "${header}")
      if(target STREQUAL folder)
        continue()
      endif()
      set(allowed FALSE)
      if(DEFINED rank_${target} AND rank_${target} LESS rank_${folder})
        set(allowed TRUE)
      elseif(NOT DEFINED rank_${target} AND NOT target IN_LIST beside)
        set(allowed TRUE)  # not Lumivex's: a library's own folder
      endif()
      if(NOT allowed)
        message("${source}:${line}: ${folder} may not include ${header} (layers: ${layer_order})")
        math(EXPR refusals "${refusals} + 1")
      endif()
    endforeach()
  endforeach()
endforeach()

if(refusals GREATER 0)
  message(FATAL_ERROR "${refusals} include(s) against the layers")
endif()
if(STAMP)
  file(TOUCH "${STAMP}")
endif()
