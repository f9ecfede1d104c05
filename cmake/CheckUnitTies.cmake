# Refuses ties between units, naming the files and lines. A unit is a header
# and its source of the same name in one folder of the layers (scene/Viewer.h
# with scene/Viewer.cpp); it reaches another unit's symbols through that
# unit's header. Two ties are refused:
#   - includes that run in a circle, two units including each other or a
#     longer round (a -> b -> c -> a): then no unit of it can be read, built
#     or changed without the others;
#   - an extern declaration of a symbol that another unit holds (declares in
#     its header or defines at file scope): a hidden include, which the first
#     rule could not see.
# Run with cmake -P (nothing else is needed):
#   cmake -DSOURCE_DIR=<Lumivex's sources> [-DSTAMP=<file touched on success>]
#         -P cmake/CheckUnitTies.cmake
cmake_minimum_required(VERSION 3.20)
include("${CMAKE_CURRENT_LIST_DIR}/Layers.cmake")

# Of Layers.cmake's source kinds, those that declare a unit's symbols; the
# others define them.
set(header_kinds h hpp)

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "CheckUnitTies.cmake: -DSOURCE_DIR=<source folder> is needed")
endif()
get_filename_component(SOURCE_DIR "${SOURCE_DIR}" ABSOLUTE)

set(folders "")
foreach(entry IN LISTS lumivex_layer_ranks)
  string(REGEX REPLACE "=.*$" "" folder "${entry}")
  list(APPEND folders "${folder}")
endforeach()
lumivex_layer_globs(patterns "${SOURCE_DIR}")
file(GLOB_RECURSE files RELATIVE "${SOURCE_DIR}" ${patterns})
list(SORT files)

# The unit a source file belongs to: its path without the file kind.
function(unit_of file out)
  string(REGEX REPLACE "\\.[A-Za-z]+$" "" unit "${file}")
  set(${out} "${unit}" PARENT_SCOPE)
endfunction()

# The unit an include names, or "" when it is not one of the layers' files:
# a quoted include is looked for beside the including file first, then from
# the source root, where an angle-bracket one is looked for too.
function(included_unit file directive out)
  set(${out} "" PARENT_SCOPE)
  string(REGEX REPLACE "^[^\"<]*[\"<]([^\">]*)[\">].*$" "\\1" header "${directive}")
  set(candidates)
  if(directive MATCHES "include[ \t]*\"")
    get_filename_component(dir "${SOURCE_DIR}/${file}" DIRECTORY)
    list(APPEND candidates "${dir}/${header}")
  endif()
  list(APPEND candidates "${SOURCE_DIR}/${header}")
  foreach(candidate IN LISTS candidates)
    if(EXISTS "${candidate}" AND NOT IS_DIRECTORY "${candidate}")
      get_filename_component(candidate "${candidate}" ABSOLUTE)
      file(RELATIVE_PATH relative "${SOURCE_DIR}" "${candidate}")
      string(REGEX REPLACE "/.*$" "" top "${relative}")
      if(top IN_LIST folders AND relative IN_LIST files)
        unit_of("${relative}" unit)
        set(${out} "${unit}" PARENT_SCOPE)
      endif()
      return()
    endif()
  endforeach()
endfunction()

# The names a declaration or definition introduces, template arguments and
# array bounds left out: the last word before "(" for a function, else the
# last word of each comma-separated declarator.
function(declared_names declaration out)
  # Bounds first: their masked brackets look like template arguments.
  string(REGEX REPLACE "<lb>[^<]*<rb>" "" text "${declaration}")
  foreach(pass RANGE 3)
    string(REGEX REPLACE "<[^<>]*>" "" text "${text}")
  endforeach()
  set(names)
  if(text MATCHES "^([^(]*)\\(")
    if(CMAKE_MATCH_1 MATCHES "([A-Za-z_][A-Za-z0-9_]*)[ \t]*$")
      list(APPEND names "${CMAKE_MATCH_1}")
    endif()
  else()
    string(REGEX REPLACE "=[^,]*" "" text "${text}")
    string(REPLACE "," ";" pieces "${text}")
    foreach(piece IN LISTS pieces)
      if(piece MATCHES "([A-Za-z_][A-Za-z0-9_]*)[ \t]*$")
        list(APPEND names "${CMAKE_MATCH_1}")
      endif()
    endforeach()
  endif()
  set(${out} "${names}" PARENT_SCOPE)
endfunction()

# Reads every file once: its includes (edges between units) and its extern
# declarations (checked once every unit's symbols are known), and the names
# its unit holds: those its header declares extern, and those its source
# defines at file scope (lines that start in the first column with a type).
set(units)
set(externs)
foreach(file IN LISTS files)
  unit_of("${file}" unit)
  if(NOT unit IN_LIST units)
    list(APPEND units "${unit}")
    set(next_${unit})
  endif()
  get_filename_component(kind "${file}" LAST_EXT)
  string(SUBSTRING "${kind}" 1 -1 kind)

  lumivex_source_lines(lines "${SOURCE_DIR}/${file}")
  set(number 0)
  foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    if(line MATCHES "^[ \t]*#[ \t]*include[ \t]*[\"<]")
      included_unit("${file}" "${line}" target)
      if(target AND NOT target STREQUAL unit)
        if(NOT target IN_LIST next_${unit})
          list(APPEND next_${unit} "${target}")
          string(REGEX REPLACE "^[^\"<]*[\"<]([^\">]*)[\">].*$" "\\1" header "${line}")
          set("why_${unit}__${target}" "${file}:${number} includes ${header}")
        endif()
      endif()
    elseif(line MATCHES "^[ \t]*extern[ \t]+" AND NOT line MATCHES "^[ \t]*extern[ \t]+(\"|template)")
      string(REGEX REPLACE "^[ \t]*extern[ \t]+" "" declaration "${line}")
      string(REGEX REPLACE "<sc>.*$" "" declaration "${declaration}")
      declared_names("${declaration}" names)
      foreach(name IN LISTS names)
        list(APPEND externs "${unit}|${file}:${number}|${name}")
        if(kind IN_LIST header_kinds)
          list(APPEND held_${name} "${unit}")
        endif()
      endforeach()
    elseif(NOT kind IN_LIST header_kinds AND line MATCHES "^[A-Za-z_]"
           AND line MATCHES "^([^=({]*[A-Za-z0-9_>*&][ \t*&]+)[A-Za-z_][A-Za-z0-9_:]*[ \t]*(\\(|=|<sc>|<lb>|,|\\{)")
      string(REGEX REPLACE "(<sc>|\\{).*$" "" definition "${line}")
      string(REGEX REPLACE "[A-Za-z_][A-Za-z0-9_]*::" "" definition "${definition}")
      declared_names("${definition}" names)
      foreach(name IN LISTS names)
        list(APPEND held_${name} "${unit}")
      endforeach()
    endif()
  endforeach()
endforeach()

set(refusals 0)

# Externs: a unit may declare its own symbols so, nobody else's.
foreach(entry IN LISTS externs)
  string(REPLACE "|" ";" entry "${entry}")
  list(GET entry 0 unit)
  list(GET entry 1 place)
  list(GET entry 2 name)
  set(holders ${held_${name}})
  if(NOT holders OR unit IN_LIST holders)
    continue()
  endif()
  list(REMOVE_DUPLICATES holders)
  list(JOIN holders " and " holders)
  message("${place}: ${unit} declares ${holders}'s ${name} itself (extern) instead of including its header")
  math(EXPR refusals "${refusals} + 1")
endforeach()

# The shortest way from unit `from` to unit `to` along the includes, breadth
# first: the units on it, both ends included; empty when there is none.
function(shortest_way from to out)
  set(queue "${from}")
  set(seen "${from}")
  set(found FALSE)
  while(queue)
    list(POP_FRONT queue unit)
    if(unit STREQUAL to)
      set(found TRUE)
      break()
    endif()
    foreach(target IN LISTS next_${unit})
      if(NOT target IN_LIST seen)
        list(APPEND seen "${target}")
        list(APPEND queue "${target}")
        set(came_${target} "${unit}")
      endif()
    endforeach()
  endwhile()
  set(way)
  if(found)
    set(unit "${to}")
    while(NOT unit STREQUAL from)
      list(PREPEND way "${unit}")
      set(unit "${came_${unit}}")
    endwhile()
    list(PREPEND way "${from}")
  endif()
  set(${out} "${way}" PARENT_SCOPE)
endfunction()

# Circles: through each include, the shortest way back. Each circle is told
# once, from the first of its units in sorted order that finds it.
list(SORT units)
set(told)
foreach(start IN LISTS units)
  foreach(first IN LISTS next_${start})
    shortest_way("${first}" "${start}" way)
    if(NOT way)
      continue()
    endif()
    set(members ${way})
    list(SORT members)
    list(JOIN members "," key)
    if(key IN_LIST told)
      continue()
    endif()
    list(APPEND told "${key}")
    set(round "${start}" ${way})
    set(reasons)
    list(LENGTH round count)
    math(EXPR last "${count} - 2")
    foreach(i RANGE ${last})
      math(EXPR j "${i} + 1")
      list(GET round ${i} from)
      list(GET round ${j} to)
      list(APPEND reasons "${why_${from}__${to}}")
    endforeach()
    list(JOIN round " -> " round)
    list(JOIN reasons ", " reasons)
    message("include circle ${round}: ${reasons}")
    math(EXPR refusals "${refusals} + 1")
  endforeach()
endforeach()

if(refusals GREATER 0)
  message(FATAL_ERROR "${refusals} tie(s) between units")
endif()
if(STAMP)
  file(TOUCH "${STAMP}")
endif()
