# The browser build's program as a site, one folder that any static web
# server can serve: build-web/site/ with the page (web/, copied as it is),
# lumivex.js and lumivex.wasm, and lumivex.data holding the shipped shader
# file at the path the program reads by default (its working directory is /).
set(lumivex_site ${CMAKE_BINARY_DIR}/site)
set_target_properties(lumivex PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${lumivex_site} SUFFIX .js)
# The C functions the page calls.
target_sources(lumivex PRIVATE ${PROJECT_SOURCE_DIR}/app/PageExports.cpp)
target_link_options(lumivex PRIVATE
  # The frame function runs from the browser's own loop (app/FrameLoop.h):
  # no ASYNCIFY.
  -sALLOW_MEMORY_GROWTH=1
  -sEXIT_RUNTIME=0
  # The program uses no WebGL extension: enabling every one the browser
  # offers costs a round trip to the GPU process each at context creation.
  -sGL_SUPPORT_AUTOMATIC_ENABLE_EXTENSIONS=0
  "--preload-file=${PROJECT_SOURCE_DIR}/data/Lumivex.glsl@/Lumivex.glsl"
  -sEXPORTED_FUNCTIONS=_main,_lumivex_view_options
  -sEXPORTED_RUNTIME_METHODS=FS,ccall,cwrap)
set_property(TARGET lumivex APPEND PROPERTY LINK_DEPENDS
  ${PROJECT_SOURCE_DIR}/data/Lumivex.glsl ${PROJECT_SOURCE_DIR}/platform/web/Downloads.js)
# The page's files, whenever the program is built.
file(GLOB lumivex_page_files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/web/*)
if(lumivex_page_files)
  add_custom_command(TARGET lumivex POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${lumivex_page_files} ${lumivex_site}
    COMMENT "The page's files into site/")
endif()
