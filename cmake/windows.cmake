# The Windows build's own targets, from the top-level CMakeLists.txt when cross-building.

# Tests and tools: the backend with no window, and the check of pictures. PNG files are the
# native build's.
add_library(tarpolino_headless STATIC src/display/platform/headless_backend.cpp
                                      tools/support/picture_check.cpp)
target_include_directories(tarpolino_headless PUBLIC tools)
target_link_libraries(tarpolino_headless PUBLIC tarpolino_lib)

# The icon: the game's own cards, drawn at build time by the native build's headless icon tool
# (scripts/windows builds it) and gathered into an .ico; the version is the project's.
set(TARPOLINO_ICON_TOOL "" CACHE FILEPATH "The native build's icona, which draws the icon")
if(NOT EXISTS "${TARPOLINO_ICON_TOOL}")
  message(FATAL_ERROR "TARPOLINO_ICON_TOOL must name a native build's icona (scripts/windows builds one)")
endif()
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
add_custom_command(OUTPUT ${icon} COMMAND convert ${icon_pictures} ${icon}
  DEPENDS ${icon_pictures} COMMENT "Gathering the icon" VERBATIM)
set(resources ${CMAKE_CURRENT_BINARY_DIR}/tarpolino.rc)
configure_file(cmake/tarpolino.rc.in ${resources} @ONLY)
set_source_files_properties(${resources} PROPERTIES OBJECT_DEPENDS ${icon})

# The game: a GUI program, no console, nothing but system DLLs, no symbols.
add_executable(tarpolino WIN32 src/main.cpp ${resources})
target_link_libraries(tarpolino PRIVATE tarpolino_lib)
target_link_options(tarpolino PRIVATE -s)

enable_testing()
# Tests that start the Linux binary or use SDL stay with the native build, and so does the soak
# test, which measures glibc's heap.
file(GLOB TARPOLINO_TESTS CONFIGURE_DEPENDS tests/*.cpp)
list(FILTER TARPOLINO_TESTS EXCLUDE REGEX "/tests/(avvio|sdl_[a-z_]+)_test\\.cpp$")
add_executable(tarpolino_tests ${TARPOLINO_TESTS})
target_link_libraries(tarpolino_tests PRIVATE tarpolino_headless GTest::gmock GTest::gtest_main)
target_compile_definitions(tarpolino_tests PRIVATE
  TARPOLINO_TEST_DIR="${CMAKE_CURRENT_SOURCE_DIR}/tests")
include(GoogleTest)
gtest_discover_tests(tarpolino_tests DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120)
# All of them in one process as well: no test may leak state into the next or take the output.
add_test(NAME windows.unit_tests_in_one_process COMMAND tarpolino_tests)
set_tests_properties(windows.unit_tests_in_one_process PROPERTIES
  PASS_REGULAR_EXPRESSION "\\[  PASSED  \\] [0-9]+ tests\\.")

# Test-only builds of the game, never shipped: one whose clock stands still, one that cannot make
# a window; and a probe that prints the key codes it gets.
add_executable(tarpolino_fixed_time WIN32 src/main.cpp tests/support/fixed_clock.cpp)
add_executable(tarpolino_no_window WIN32 src/main.cpp tests/windows/no_window.cpp)
add_executable(key_probe tests/windows/key_probe.cpp)
foreach(target tarpolino_fixed_time tarpolino_no_window key_probe)
  target_link_libraries(${target} PRIVATE tarpolino_lib)
endforeach()
target_include_directories(key_probe PRIVATE tools)

# The programs in a real window under Wine (in Xvfb); they compare with frames from the native
# build's tools. Exit status 77 skips.
set(TARPOLINO_NATIVE_BUILD ${CMAKE_CURRENT_SOURCE_DIR}/build CACHE PATH
    "The native build, whose headless tools the window tests compare with")
file(GLOB TARPOLINO_WINDOWS_TESTS CONFIGURE_DEPENDS tests/windows/*.sh)
foreach(script ${TARPOLINO_WINDOWS_TESTS})
  get_filename_component(name ${script} NAME_WE)
  add_test(NAME windows.${name}
    COMMAND bash ${script} ${CMAKE_CURRENT_BINARY_DIR} ${TARPOLINO_NATIVE_BUILD})
  set_tests_properties(windows.${name} PROPERTIES SKIP_RETURN_CODE 77 RUN_SERIAL TRUE)
endforeach()

add_executable(bench_windows_timing bench/sdl_timing.cpp)
target_link_libraries(bench_windows_timing PRIVATE tarpolino_lib)
