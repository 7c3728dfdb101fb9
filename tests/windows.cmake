# The Windows tests, under Wine: the suite, test-only builds of the game and the programs that
# play a launcher's, the system's and a screen reader's part, and the programs in a real window.
function(tarpolino_platform_test_suite name)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120)
endfunction()
# The Win32 port's waits on the system's own clock and message queue.
tarpolino_test_suite(tarpolino_win32_tests display/ports/win32/win32_timer_test.cpp
  LIBRARIES tarpolino_win32)
# The soak test, which measures glibc's heap, stays with the native build.
list(APPEND TARPOLINO_TESTS ${TARPOLINO_PROCESS_TESTS})
# All of the suite in one process as well: no test may leak state into the next or take the
# output.
add_test(NAME wine.unit_tests_in_one_process COMMAND tarpolino_tests)
set_tests_properties(wine.unit_tests_in_one_process PROPERTIES
  PASS_REGULAR_EXPRESSION "\\[  PASSED  \\] [0-9]+ tests\\.")

# Test-only builds of the game, never shipped: one whose clock stands still, one that cannot make
# a window; and the key echo.
add_executable(tarpolino_fixed_time WIN32 ${PROJECT_SOURCE_DIR}/src/main.cpp support/fixed_clock.cpp)
add_executable(tarpolino_no_window WIN32 ${PROJECT_SOURCE_DIR}/src/main.cpp runs/wine/no_window.cpp)
add_executable(tasti_eco ${TARPOLINO_KEY_ECHO_SOURCES})
foreach(target tarpolino_fixed_time tarpolino_no_window tasti_eco)
  target_link_libraries(${target} PRIVATE tarpolino_game tarpolino_win32)
endforeach()
# Starts a program with a place asked for its window, as a launcher may; reads a program's
# manifest as the system does; sets the screen-reader flag as a screen reader does.
add_executable(start_at runs/wine/start_at.cpp)
add_executable(manifest_probe runs/wine/manifest_probe.cpp)
add_executable(screen_reader runs/wine/screen_reader.cpp)

# The programs in a real window under Wine (in Xvfb); they compare with frames from the native
# build's test programs.
set(TARPOLINO_NATIVE_BUILD ${PROJECT_SOURCE_DIR}/build CACHE PATH
    "The native build, whose headless test programs the window tests compare with")
tarpolino_test_scripts(wine runs/wine keys no_window partita resources screens speech two_copies
  ARGS ${PROJECT_BINARY_DIR} ${TARPOLINO_NATIVE_BUILD} SERIAL)
# Two more builds of the game, in two directories of their own, give the same bytes.
tarpolino_test_scripts(wine runs/package exe_twice ARGS ${PROJECT_SOURCE_DIR} ${TARPOLINO_ICON_TOOL})
