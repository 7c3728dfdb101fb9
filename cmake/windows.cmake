# The Windows build (cross-built with MinGW-w64): the game on tarpolino_win32
# (display/ports/win32/), statically linked with its icon and manifest, and its tests run under
# Wine.
add_link_options(-static)
tarpolino_find_host_program(TARPOLINO_WINE wine64 wine64 PATHS /usr/lib/wine)
# Wine in a prefix of the build's own (tests/support/wine_run.sh, which reads TARPOLINO_WINE from
# the cache).
set(CMAKE_CROSSCOMPILING_EMULATOR bash ${CMAKE_CURRENT_SOURCE_DIR}/tests/support/wine_run.sh
    ${CMAKE_CURRENT_BINARY_DIR})
include(cmake/googletest_source.cmake)

add_library(tarpolino_text_console OBJECT src/display/ports/text_console/win32_console.cpp)
target_link_libraries(tarpolino_text_console PUBLIC tarpolino_bgi)
# The speech service, SAPI: its class identifiers only (sapi); the voice comes through COM (ole32).
add_library(tarpolino_speech STATIC src/display/ports/speech/sapi/sapi_speech.cpp)
target_link_libraries(tarpolino_speech PUBLIC tarpolino_ports_common ole32 sapi)
tarpolino_port(tarpolino_win32 src/display/ports/win32/win32_backend.cpp
               src/display/ports/win32/win32_timer.cpp)
target_link_libraries(tarpolino_win32 PUBLIC tarpolino_win32_keys tarpolino_speech winmm gdi32 ntdll)

# The icon: the pictures gathered into an .ico, each in 32-bit colour with alpha, the 256 one
# (kept as PNG) too, as Windows reads them; the version is the project's.
tarpolino_icon_tool()
tarpolino_find_host_program(TARPOLINO_CONVERT convert imagemagick)
set(icon ${CMAKE_CURRENT_BINARY_DIR}/tarpolino.ico)
set(icon_pictures)
foreach(size 16 32 48 256)
  tarpolino_icon(${CMAKE_CURRENT_BINARY_DIR}/icon/${size}.png ${size})
  list(APPEND icon_pictures ${CMAKE_CURRENT_BINARY_DIR}/icon/${size}.png)
endforeach()
add_custom_command(OUTPUT ${icon}
  COMMAND ${TARPOLINO_CONVERT} ${icon_pictures} -define png:color-type=6 -define png:bit-depth=8 ${icon}
  DEPENDS ${icon_pictures} COMMENT "Gathering the icon" VERBATIM)
enable_language(RC)
set(resources ${CMAKE_CURRENT_BINARY_DIR}/tarpolino.rc)
configure_file(cmake/tarpolino.rc.in ${resources} @ONLY)
set(manifest ${CMAKE_CURRENT_BINARY_DIR}/tarpolino.manifest)
configure_file(cmake/tarpolino.manifest.in ${manifest} @ONLY)
set_source_files_properties(${resources} PROPERTIES OBJECT_DEPENDS "${icon};${manifest}")

# The game: a GUI program, no console, nothing but system DLLs, no symbols. Reproducible: no
# time in the PE header, whose checksum then follows from the bytes alone.
add_executable(tarpolino WIN32 src/main.cpp ${resources})
target_link_libraries(tarpolino PRIVATE tarpolino_game tarpolino_win32)
target_link_options(tarpolino PRIVATE -s -Wl,--no-insert-timestamp)
if(NOT BUILD_TESTING)
  return()
endif()

function(tarpolino_platform_test_suite name)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120)
endfunction()
include(GoogleTest)
# The soak test, which measures glibc's heap, stays with the native build.
list(APPEND TARPOLINO_TESTS ${TARPOLINO_PROCESS_TESTS})
# All of the suite in one process as well: no test may leak state into the next or take the
# output.
add_test(NAME wine.unit_tests_in_one_process COMMAND tarpolino_tests)
set_tests_properties(wine.unit_tests_in_one_process PROPERTIES
  PASS_REGULAR_EXPRESSION "\\[  PASSED  \\] [0-9]+ tests\\.")

# Test-only builds of the game, never shipped: one whose clock stands still, one that cannot make
# a window; and the key echo.
add_executable(tarpolino_fixed_time WIN32 src/main.cpp tests/support/fixed_clock.cpp)
add_executable(tarpolino_no_window WIN32 src/main.cpp tests/runs/wine/no_window.cpp)
add_executable(tasti_eco ${TARPOLINO_KEY_ECHO_SOURCES})
foreach(target tarpolino_fixed_time tarpolino_no_window tasti_eco)
  target_link_libraries(${target} PRIVATE tarpolino_game tarpolino_win32)
endforeach()
# Starts a program with a place asked for its window, as a launcher may; reads a program's
# manifest as the system does; sets the screen-reader flag as a screen reader does.
add_executable(start_at tests/runs/wine/start_at.cpp)
add_executable(manifest_probe tests/runs/wine/manifest_probe.cpp)
add_executable(screen_reader tests/runs/wine/screen_reader.cpp)

# The programs in a real window under Wine (in Xvfb); they compare with frames from the native
# build's tools.
set(TARPOLINO_NATIVE_BUILD ${CMAKE_CURRENT_SOURCE_DIR}/build CACHE PATH
    "The native build, whose headless tools the window tests compare with")
tarpolino_test_scripts(wine runs/wine keys no_window partita resources screens speech two_copies
  ARGS ${CMAKE_CURRENT_BINARY_DIR} ${TARPOLINO_NATIVE_BUILD} SERIAL)
# Two more builds of the game, in two directories of their own, give the same bytes.
tarpolino_test_scripts(wine runs/package exe_twice ARGS ${CMAKE_CURRENT_SOURCE_DIR} ${TARPOLINO_ICON_TOOL})

add_executable(bench_windows_timing bench/sdl_timing.cpp)
target_link_libraries(bench_windows_timing PRIVATE tarpolino_game tarpolino_win32)
