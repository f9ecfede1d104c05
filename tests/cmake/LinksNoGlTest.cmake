# Run with cmake -P. Fails when one of BINARIES links anything of GL, the
# window or the images: a shared GL, GLX, EGL, GLEW, GLFW, ImGui, X11 or PNG
# library among its needed ones, or an undefined gl*/glew/glfw/png symbol
# (for a static library, .a, the symbols its objects leave undefined). CONTROL names a binary of the same kind that
# does link GL; it must be caught, so that a check that sees nothing fails
# too.
#   -DBINARIES=<files;...> -DCONTROL=<file>
find_program(READELF readelf REQUIRED)
find_program(NM nm REQUIRED)
set(gl_libraries "lib(GL|GLX|GLU|OpenGL|EGL|GLEW|glfw|imgui|X11|png[0-9]*)[.-]")
set(gl_symbols "(^| )(gl[A-Z][A-Za-z0-9]*|__glew[A-Za-z0-9]*|glfw[A-Z][A-Za-z0-9]*|png_[a-z0-9_]+)(@|$)")

# Sets `found` to what of GL the binary links, empty if nothing.
function(gl_links binary)
  execute_process(COMMAND "${READELF}" -d "${binary}" RESULT_VARIABLE status OUTPUT_VARIABLE dynamic ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "readelf cannot read ${binary}: ${err}")
  endif()
  set(table -D)
  if(binary MATCHES "\\.a$")
    set(table)  # an archive's objects keep their symbols in the static table
  endif()
  execute_process(COMMAND "${NM}" ${table} --undefined-only "${binary}" RESULT_VARIABLE status OUTPUT_VARIABLE symbols ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "nm cannot read ${binary}: ${err}")
  endif()
  set(hits "")
  string(REPLACE "\n" ";" lines "${dynamic}\n${symbols}")
  foreach(line IN LISTS lines)
    if(line MATCHES "NEEDED.*\\[(${gl_libraries}[^]]*)\\]")
      list(APPEND hits "needs ${CMAKE_MATCH_1}")
    elseif(line MATCHES " U " AND line MATCHES "${gl_symbols}")
      string(STRIP "${line}" line)
      list(APPEND hits "uses ${line}")
    endif()
  endforeach()
  set(found "${hits}" PARENT_SCOPE)
endfunction()

gl_links("${CONTROL}")
if(NOT found)
  message(FATAL_ERROR "the check found nothing of GL in ${CONTROL}, which links it: the check is broken")
endif()
foreach(binary IN LISTS BINARIES)
  gl_links("${binary}")
  if(found)
    list(JOIN found "\n  " text)
    message(FATAL_ERROR "${binary} must link no GL, but:\n  ${text}")
  endif()
  message(STATUS "${binary}: no GL")
endforeach()
