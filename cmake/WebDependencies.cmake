# What the browser build (emcmake cmake) links in place of the desktop's
# packages. The rest of the build names the same targets on every system.

# C++ exceptions caught as on the desktop (CLI11 reports a bad option by
# one), by WebAssembly's own exception handling, for every target.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)

# emscripten's GLFW 3 and WebGL 2 (OpenGL ES 3.0) implementations, and its
# GL/glew.h, whose glewInit only says yes: the entry points are there.
add_library(glfw INTERFACE IMPORTED)
target_link_options(glfw INTERFACE -sUSE_GLFW=3)
# With the GLFW 3.3 calls it lacks (platform/web/GlfwAdditions.cpp).
target_compile_options(glfw INTERFACE "SHELL:-include ${PROJECT_SOURCE_DIR}/platform/web/GlfwAdditions.h")
# FULL_ES3 for glMapBufferRange and glUnmapBuffer; the desktop-only calls
# that the ES path never makes are refused as GL errors (GlRefusals.js).
add_library(OpenGL::GL INTERFACE IMPORTED)
target_link_options(OpenGL::GL INTERFACE -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sFULL_ES3=1
  "--js-library=${PROJECT_SOURCE_DIR}/platform/web/GlRefusals.js")
add_library(GLEW::GLEW INTERFACE IMPORTED)

# Header-only packages of the host (CLI11; stb_image_write, which writes the
# screenshots here, since libpng and zlib have no offline port): through a
# folder of links to just their folders, so that no other host header can
# shadow emscripten's own.
set(lumivex_host_headers ${CMAKE_BINARY_DIR}/host-include)
file(MAKE_DIRECTORY ${lumivex_host_headers})
foreach(folder CLI stb)
  if(NOT EXISTS /usr/include/${folder})
    message(FATAL_ERROR "/usr/include/${folder} is missing: bash scripts/install-deps.sh web")
  endif()
  file(CREATE_LINK /usr/include/${folder} ${lumivex_host_headers}/${folder} SYMBOLIC)
endforeach()
add_library(CLI11::CLI11 INTERFACE IMPORTED)
target_include_directories(CLI11::CLI11 SYSTEM INTERFACE ${lumivex_host_headers})
add_library(lumivex_stb INTERFACE IMPORTED)
target_include_directories(lumivex_stb SYSTEM INTERFACE ${lumivex_host_headers})

# Dear ImGui from Debian's source package (scripts/web-deps.sh unpacks it),
# built by the same CMake file as for Windows, with its OpenGL ES 3 back end.
set(LUMIVEX_IMGUI_SOURCE_DIR ${CMAKE_BINARY_DIR}/deps/src/imgui CACHE PATH
  "Debian's unpacked imgui source (scripts/web-deps.sh <build>/deps)")
if(NOT EXISTS ${LUMIVEX_IMGUI_SOURCE_DIR}/imgui.cpp)
  message(FATAL_ERROR "No Dear ImGui source in ${LUMIVEX_IMGUI_SOURCE_DIR}: "
    "bash scripts/web-deps.sh ${CMAKE_BINARY_DIR}/deps (or set LUMIVEX_IMGUI_SOURCE_DIR)")
endif()
set(IMGUI_SOURCE_DIR ${LUMIVEX_IMGUI_SOURCE_DIR} CACHE PATH "The unpacked imgui source" FORCE)
add_subdirectory(cmake/imgui ${CMAKE_BINARY_DIR}/imgui EXCLUDE_FROM_ALL)
add_library(lumivex_imgui ALIAS imgui)

# GoogleTest from Debian's sources (libgtest-dev), built by emcc; the tests
# run under node, which runs emcc's output only without its own fetch.
if(LUMIVEX_BUILD_TESTS)
  if(NOT EXISTS /usr/src/googletest/CMakeLists.txt)
    message(FATAL_ERROR "/usr/src/googletest is missing: bash scripts/install-deps.sh test web")
  endif()
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  if(NOT TARGET GTest::gtest)  # older sources name them gtest and gtest_main only
    add_library(GTest::gtest ALIAS gtest)
    add_library(GTest::gtest_main ALIAS gtest_main)
  endif()
  find_program(LUMIVEX_NODE NAMES node nodejs REQUIRED)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${LUMIVEX_NODE} --no-experimental-fetch)
endif()
