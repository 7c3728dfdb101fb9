# The browser build (Emscripten): the game on the canvas port tarpolino_web
# (display/ports/web/) as a folder of static files, site/; its other programs run here under
# node.
set(CMAKE_EXECUTABLE_SUFFIX .js)
# Debian's emcc links with JavaScript tools whose modules lie there.
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
# emcc's JavaScript output fetches nothing under node; node 20's fetch would make it try.
tarpolino_find_host_program(TARPOLINO_NODE node nodejs)
set(CMAKE_CROSSCOMPILING_EMULATOR ${TARPOLINO_NODE} --no-experimental-fetch)

add_library(tarpolino_text_console OBJECT src/display/ports/text_console/web_console.cpp)
target_link_libraries(tarpolino_text_console PUBLIC tarpolino_bgi)
tarpolino_port(tarpolino_web src/display/ports/web/web_backend.cpp)
target_link_libraries(tarpolino_web PUBLIC tarpolino_browser_keys)

# The program is suspended in each wait so that the browser can run (the page's wait is the
# import that suspends it); exit() ends it for the page. Only the functions that reach the wait
# by direct calls are instrumented for it, not every one making an indirect call (a seventh of the
# WebAssembly, and its start): with the backend's calls made direct (CMakeLists.txt), no indirect
# call is on the way to a wait. One that were would abort the program at its first wait ("invalid
# state"), which every page test sees. Its memory grows for a sharp picture of a large screen's
# device pixels. Its allocator is Emscripten's small one: the program allocates little, and
# rarely, and dlmalloc was a tenth of its code.
set(TARPOLINO_JS_LIBRARIES tarpolino_library.js touch_library.js speech_library.js record_library.js
  band_library.js)
list(TRANSFORM TARPOLINO_JS_LIBRARIES PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/src/display/ports/web/)
set(TARPOLINO_WEB_LINK -sASYNCIFY -sASYNCIFY_IMPORTS=tarpolinoWait
  $<$<CONFIG:MinSizeRel>:-sASYNCIFY_IGNORE_INDIRECT> -sEXIT_RUNTIME=1 -sINITIAL_MEMORY=16MB -sALLOW_MEMORY_GROWTH=1 -sMALLOC=emmalloc)
foreach(library ${TARPOLINO_JS_LIBRARIES})
  list(APPEND TARPOLINO_WEB_LINK "SHELL:--js-library ${library}")
endforeach()
# Links the browser port's JavaScript into `target`, again whenever it changes.
function(link_web target)
  target_link_options(${target} PRIVATE ${TARPOLINO_WEB_LINK} ${ARGN})
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${TARPOLINO_JS_LIBRARIES})
endfunction()

# A program as a folder of static files: its page (a template naming it as @PROGRAM@), its
# JavaScript and its WebAssembly.
function(add_page PROGRAM sources page)
  add_executable(${PROGRAM} ${sources})
  target_link_libraries(${PROGRAM} PRIVATE tarpolino_game tarpolino_web)
  link_web(${PROGRAM} -sENVIRONMENT=web)
  set(dir ${CMAKE_BINARY_DIR}/${ARGN})
  set_target_properties(${PROGRAM} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${dir})
  configure_file(${page} ${dir}/index.html @ONLY)
endfunction()

# The game's page, as linked in build-web/page/; build-web/site/ is what a web host serves, the
# same files written smaller (cmake/web_site.cmake).
add_page(tarpolino src/main.cpp web/index.html page)
include(cmake/web_site.cmake)
