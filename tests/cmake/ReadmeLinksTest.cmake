# Run with cmake -P. The README stays a learners' page: at most 350 lines,
# with the reference in docs/. It links every page there, and every relative
# link of the README and of those pages leads to a file that exists.
#   -DSOURCE_DIR=<Lumivex's sources>
cmake_minimum_required(VERSION 3.20)
set(max_lines 350)
get_filename_component(SOURCE_DIR "${SOURCE_DIR}" ABSOLUTE)

file(READ "${SOURCE_DIR}/README.md" readme)
string(REGEX REPLACE "[^\n]" "" newlines "${readme}")
string(LENGTH "${newlines}" count)
set(failures "")
if(count GREATER max_lines)
  string(APPEND failures "README.md has ${count} lines, more than ${max_lines}: put the detail into a docs/ page\n")
endif()

file(GLOB pages RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/docs/*.md")
if(NOT pages)
  string(APPEND failures "no docs/*.md found\n")
endif()
foreach(page IN LISTS pages)
  string(FIND "${readme}" "](${page})" at)
  if(at EQUAL -1)
    string(APPEND failures "README.md does not link ${page}\n")
  endif()
endforeach()

# Links and pictures, [text](target) and ![alt](target); web addresses and
# links within the page are left alone, and a #section is cut off.
foreach(page README.md bench/README.md ${pages})
  file(READ "${SOURCE_DIR}/${page}" text)
  get_filename_component(dir "${SOURCE_DIR}/${page}" DIRECTORY)
  # Brackets and semicolons would split CMake's lists wrongly, so each
  # link's "](" is marked before they go.
  string(REPLACE "](" "<link>(" text "${text}")
  string(REGEX REPLACE "[][;]" " " text "${text}")
  string(REGEX MATCHALL "<link>\\([^)]+\\)" links "${text}")
  foreach(link IN LISTS links)
    string(REGEX REPLACE "^<link>\\(([^)#]*).*$" "\\1" target "${link}")
    if(target STREQUAL "" OR target MATCHES "^[a-z]+:")
      continue()
    endif()
    if(NOT EXISTS "${dir}/${target}")
      string(APPEND failures "${page}: the link to ${target} leads nowhere\n")
    endif()
  endforeach()
endforeach()

if(failures)
  message(FATAL_ERROR "${failures}")
endif()
