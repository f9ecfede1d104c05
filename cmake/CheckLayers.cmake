# Refuses an include that runs up the layers, or that hides which folder it
# reaches, naming the file and the line. Run with cmake -P (nothing else is
# needed):
#   cmake -DSOURCE_DIR=<Lumivex's sources> [-DSTAMP=<file touched on success>]
#         -P cmake/CheckLayers.cmake
#
# The layers are listed in Layers.cmake. Every source of a layer is read (see
# lumivex_source_kinds there), and each of its #include lines must be one of:
#   "File.h"          a header of the file's own folder;
#   "folder/File.h"   a header of its own folder or of a lower layer;
#   <lib/File.h>, "lib/File.h"  a library's header (not a Lumivex folder).
# Refused besides an include against the layers: a Lumivex header in angle
# brackets (<scene/SceneDraw.h>), and a quoted path that climbs out of the
# file's folder ("../scene/SceneDraw.h"). Both compile, the first through
# the source root on the include path and the second from the including
# file's folder, so only this check can keep them to the layers; Lumivex
# names its headers one way, by folder and in quotes, and the check reads
# that one way.
cmake_minimum_required(VERSION 3.20)
include("${CMAKE_CURRENT_LIST_DIR}/Layers.cmake")

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "CheckLayers.cmake: -DSOURCE_DIR=<source folder> is needed")
endif()
get_filename_component(SOURCE_DIR "${SOURCE_DIR}" ABSOLUTE)

# "platform -> core -> geom/shaders -> ...": the ranks in order, folders of
# one rank joined by "/".
set(layer_order "")
set(previous_rank "")
foreach(entry IN LISTS lumivex_layer_ranks)
  string(REPLACE "=" ";" pair "${entry}")
  list(GET pair 0 folder)
  list(GET pair 1 rank)
  set(rank_${folder} ${rank})
  list(APPEND folders ${folder})
  if(previous_rank STREQUAL "")
    set(layer_order "${folder}")
  elseif(rank STREQUAL previous_rank)
    string(APPEND layer_order "/${folder}")
  else()
    string(APPEND layer_order " -> ${folder}")
  endif()
  set(previous_rank ${rank})
endforeach()
set(lumivex_folders ${folders} ${lumivex_beside_layers})

set(refusals 0)
macro(refuse text)
  message("${source}:${line}: ${text}")
  math(EXPR refusals "${refusals} + 1")
endmacro()

lumivex_layer_globs(globs "${SOURCE_DIR}")
file(GLOB_RECURSE sources RELATIVE "${SOURCE_DIR}" ${globs})
list(SORT sources)
foreach(source IN LISTS sources)
  string(REGEX REPLACE "/.*$" "" folder "${source}")
  get_filename_component(source_dir "${SOURCE_DIR}/${source}" DIRECTORY)
  file(READ "${SOURCE_DIR}/${source}" text)
  if(NOT text MATCHES "#[ \t]*include")
    continue()
  endif()
  # None of what lumivex_source_lines masks can be in an include's path that
  # the rules below accept.
  lumivex_source_lines(lines "${SOURCE_DIR}/${source}")
  set(line 0)
  foreach(directive IN LISTS lines)
    math(EXPR line "${line} + 1")
    if(NOT directive MATCHES "^[ \t]*#[ \t]*include[ \t]*([<\"])([^>\"]*)[>\"]")
      continue()
    endif()
    set(quoted FALSE)
    if(CMAKE_MATCH_1 STREQUAL "\"")
      set(quoted TRUE)
    endif()
    set(header "${CMAKE_MATCH_2}")
    set(target "")
    if(header MATCHES "/")
      string(REGEX REPLACE "/.*$" "" target "${header}")
    endif()

    if(NOT quoted)
      if(target IN_LIST lumivex_folders)
        refuse("${folder} may not include <${header}>: a Lumivex header is included in quotes, as \"${header}\"")
      endif()
      continue()
    endif()
    if(header MATCHES "(^|/)\\.\\.(/|$)")
      get_filename_component(reached "${source_dir}/${header}" ABSOLUTE)
      file(RELATIVE_PATH reached "${SOURCE_DIR}" "${reached}")
      if(NOT reached MATCHES "^${folder}/")
        refuse("${folder} may not include \"${header}\": a path out of its folder hides which layer it reaches (it is \"${reached}\")")
      endif()
      continue()
    endif()
    if(target STREQUAL "" OR target STREQUAL folder)
      continue()  # the file's own folder
    endif()
    if(DEFINED rank_${target})
      if(NOT rank_${target} LESS rank_${folder})
        refuse("${folder} may not include ${header} (layers: ${layer_order})")
      endif()
    elseif(target IN_LIST lumivex_beside_layers)
      refuse("${folder} may not include ${header} (layers: ${layer_order})")
    endif()
  endforeach()
endforeach()

if(refusals GREATER 0)
  message(FATAL_ERROR "${refusals} include(s) against the layers")
endif()
if(STAMP)
  file(TOUCH "${STAMP}")
endif()
