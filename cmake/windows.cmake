# The Windows build's own targets, from the top-level CMakeLists.txt when cross-building: the
# game on tarpolino_win32, statically linked, and its tests run under Wine.
add_link_options(-static)
tarpolino_find_host_program(TARPOLINO_WINE wine64 wine64 PATHS /usr/lib/wine)
# Wine in a prefix of the build's own (tests/support/wine_run.sh, which reads TARPOLINO_WINE from
# the cache).
set(CMAKE_CROSSCOMPILING_EMULATOR bash ${CMAKE_CURRENT_SOURCE_DIR}/tests/support/wine_run.sh
    ${CMAKE_CURRENT_BINARY_DIR})

# The icon: the game's own cards, drawn at build time by the native build's headless icon tool
# (scripts/windows builds it) and gathered into an .ico; the version is the project's.
set(TARPOLINO_ICON_TOOL "" CACHE FILEPATH "The native build's icona, which draws the icon")
if(NOT EXISTS "${TARPOLINO_ICON_TOOL}")
  message(FATAL_ERROR "TARPOLINO_ICON_TOOL must name a native build's icona (scripts/windows builds one)")
endif()
tarpolino_find_host_program(TARPOLINO_CONVERT convert imagemagick)
set(icon ${CMAKE_CURRENT_BINARY_DIR}/tarpolino.ico)
set(icon_pictures)
foreach(size 16 32 48 256)
  set(picture ${CMAKE_CURRENT_BINARY_DIR}/icon/${size}.png)
  add_custom_command(OUTPUT ${picture}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/icon
    COMMAND ${TARPOLINO_ICON_TOOL} ${size} ${picture}
    DEPENDS ${TARPOLINO_ICON_TOOL} VERBATIM)
  list(APPEND icon_pictures ${picture})
endforeach()
# Each picture in 32-bit colour with alpha, the 256 one (kept as PNG) too, as Windows reads them.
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
enable_testing()
include(GoogleTest)
# The suite on the headless backend; the soak test, which measures glibc's heap, stays with the
# native build.
add_executable(tarpolino_tests ${TARPOLINO_TESTS} ${TARPOLINO_PROCESS_TESTS})
target_include_directories(tarpolino_tests PRIVATE tools)
target_link_libraries(tarpolino_tests PRIVATE tarpolino_game tarpolino_headless GTest::gmock
                      GTest::gtest_main)
target_compile_definitions(tarpolino_tests PRIVATE
  TARPOLINO_TEST_DIR="${CMAKE_CURRENT_SOURCE_DIR}/tests")
gtest_discover_tests(tarpolino_tests DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120)
# All of them in one process as well: no test may leak state into the next or take the output.
add_test(NAME windows.unit_tests_in_one_process COMMAND tarpolino_tests)
set_tests_properties(windows.unit_tests_in_one_process PROPERTIES
  PASS_REGULAR_EXPRESSION "\\[  PASSED  \\] [0-9]+ tests\\.")

# Test-only builds of the game, never shipped: one whose clock stands still, one that cannot make
# a window; and the key echo.
add_executable(tarpolino_fixed_time WIN32 src/main.cpp tests/support/fixed_clock.cpp)
add_executable(tarpolino_no_window WIN32 src/main.cpp tests/windows/no_window.cpp)
add_executable(tasti_eco ${TARPOLINO_KEY_ECHO_SOURCES})
foreach(target tarpolino_fixed_time tarpolino_no_window tasti_eco)
  target_link_libraries(${target} PRIVATE tarpolino_game tarpolino_win32)
endforeach()
# Starts a program with a place asked for its window, as a launcher may; reads a program's
# manifest as the system does.
add_executable(start_at tests/windows/start_at.cpp)
add_executable(manifest_probe tests/windows/manifest_probe.cpp)

# The programs in a real window under Wine (in Xvfb); they compare with frames from the native
# build's tools. Exit status 77 skips.
set(TARPOLINO_NATIVE_BUILD ${CMAKE_CURRENT_SOURCE_DIR}/build CACHE PATH
    "The native build, whose headless tools the window tests compare with")
foreach(name keys no_window partita resources screens two_copies)
  add_test(NAME windows.${name} COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/tests/windows/${name}.sh
                                        ${CMAKE_CURRENT_BINARY_DIR} ${TARPOLINO_NATIVE_BUILD})
  set_tests_properties(windows.${name} PROPERTIES SKIP_RETURN_CODE 77 RUN_SERIAL TRUE)
endforeach()

# Two more builds of the game, in two directories of their own, give the same bytes.
add_test(NAME windows.reproducible COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/tests/package/exe_twice.sh
                                           ${CMAKE_CURRENT_SOURCE_DIR} ${TARPOLINO_ICON_TOOL})

add_executable(bench_windows_timing bench/sdl_timing.cpp)
target_link_libraries(bench_windows_timing PRIVATE tarpolino_game tarpolino_win32)
