# The browser build (Emscripten): the game on the canvas backend as a folder of static files,
# site/, and the tests that need no native process, run under node.
set(CMAKE_EXECUTABLE_SUFFIX .js)
# Debian's emcc links with JavaScript tools whose modules lie there.
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
# emcc's JavaScript output fetches nothing under node; node 20's fetch would make it try.
set(CMAKE_CROSSCOMPILING_EMULATOR node --no-experimental-fetch)

add_library(tarpolino_lib STATIC ${TARPOLINO_SOURCES} src/display/platform/web_backend.cpp
  src/display/platform/web_console.cpp)
# The bitmap font's header from the host's SDL2_gfx package, alone: the host's other headers
# are not for this target.
find_file(SDL2_GFX_FONT_HEADER SDL2/SDL2_gfxPrimitives_font.h PATHS /usr/include
  NO_CMAKE_FIND_ROOT_PATH REQUIRED)
configure_file(${SDL2_GFX_FONT_HEADER} ${CMAKE_BINARY_DIR}/host-include/SDL2/SDL2_gfxPrimitives_font.h
  COPYONLY)
target_include_directories(tarpolino_lib PUBLIC src PRIVATE ${CMAKE_BINARY_DIR}/host-include)
target_compile_definitions(tarpolino_lib PUBLIC TARPOLINO_FONT_DIR="${TARPOLINO_FONT_DIR}"
  TARPOLINO_BUILTIN_FONTS=1)
# The program is suspended in each wait so that the browser can run (the page's two waits are
# the imports that suspend it); exit() ends it for the page.
set(TARPOLINO_JS_LIBRARIES ${CMAKE_CURRENT_SOURCE_DIR}/web/tarpolino_library.js
  ${CMAKE_CURRENT_SOURCE_DIR}/web/touch_library.js)
set(TARPOLINO_WEB_LINK -sASYNCIFY -sASYNCIFY_IMPORTS=tarpolinoWaitForEvents,tarpolinoSleepPrecisely
  -sEXIT_RUNTIME=1 -sINITIAL_MEMORY=16MB)
foreach(library ${TARPOLINO_JS_LIBRARIES})
  list(APPEND TARPOLINO_WEB_LINK "SHELL:--js-library ${library}")
endforeach()
# Links the browser backend's JavaScript into `target`, again whenever it changes.
function(link_web target)
  target_link_options(${target} PRIVATE ${TARPOLINO_WEB_LINK} ${ARGN})
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${TARPOLINO_JS_LIBRARIES})
endfunction()

# A program as a folder of static files: its page (a template naming it as @PROGRAM@), its
# JavaScript and its WebAssembly.
function(add_page PROGRAM source page)
  add_executable(${PROGRAM} ${source})
  target_link_libraries(${PROGRAM} PRIVATE tarpolino_lib)
  link_web(${PROGRAM} -sENVIRONMENT=web)
  set(dir ${CMAKE_BINARY_DIR}/${ARGN})
  set_target_properties(${PROGRAM} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${dir})
  configure_file(${page} ${dir}/index.html @ONLY)
endfunction()

# The game's page: build-web/site/ is what a web host serves.
add_page(tarpolino src/main.cpp web/index.html site)
include(cmake/web_site.cmake)
if(NOT BUILD_TESTING)
  return()
endif()
# The browser tests' key echo and the timing benchmark: they print lines the page collects.
add_page(tasti_eco web/test/tasti_eco.cpp web/test/echo.html.in tasti_eco)
add_page(timing web/bench/timing.cpp web/test/echo.html.in timing)

# GoogleTest from Debian's source package, with the exceptions it needs for its own checks.
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
foreach(target gtest gtest_main)
  target_compile_options(${target} PRIVATE -fexceptions -w)
endforeach()

enable_testing()
# The suite without what forks, starts the native program or needs SDL.
file(GLOB TARPOLINO_TESTS CONFIGURE_DEPENDS tests/*.cpp)
list(FILTER TARPOLINO_TESTS EXCLUDE REGEX "/tests/(sdl_.*|avvio|partite)_test\\.cpp$")
add_executable(tarpolino_tests ${TARPOLINO_TESTS} src/display/platform/headless_backend.cpp)
target_compile_options(tarpolino_tests PRIVATE -fexceptions)
target_link_libraries(tarpolino_tests PRIVATE tarpolino_lib GTest::gtest GTest::gtest_main)
target_compile_definitions(tarpolino_tests PRIVATE
  TARPOLINO_TEST_DIR="${CMAKE_CURRENT_SOURCE_DIR}/tests")
# node's own file system, for the fonts and the tests' data files.
link_web(tarpolino_tests -fexceptions -sNODERAWFS=1 -sENVIRONMENT=node -sALLOW_MEMORY_GROWTH=1)
include(GoogleTest)
gtest_discover_tests(tarpolino_tests DISCOVERY_TIMEOUT 120)
