# The Linux tests: the suite with its tests that fork, the SDL port's own, many whole matches,
# and the real programs under Xvfb, valgrind and as a package, with the programs they run.
function(tarpolino_platform_test_suite name)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
endfunction()
list(APPEND TARPOLINO_TESTS ${TARPOLINO_PROCESS_TESTS})

# The SDL port itself, and the real program started where it cannot show a window.
tarpolino_test_suite(tarpolino_sdl_tests
  display/ports/sdl/avvio_test.cpp
  display/ports/sdl/display_wait_test.cpp
  display/ports/sdl/sdl_backend_test.cpp
  display/ports/sdl/sdl_keys_test.cpp
  LIBRARIES tarpolino_sdl tarpolino_browser_keys
  DEFINITIONS TARPOLINO_BINARY="$<TARGET_FILE:tarpolino>")
add_dependencies(tarpolino_sdl_tests tarpolino)
# Many whole matches through the real screens, each dealt from a clock second of its own.
tarpolino_test_suite(tarpolino_soak soak/partite_soak.cpp support/fixed_clock.cpp
                     LIBRARIES tarpolino_headless)

# What the window tests compare with, drawn headless: the screen after some keys, the key echo's
# scene; and whether a window's picture shows a frame as the placement rule puts it.
foreach(name partita_headless picture_check scene_png)
  add_executable(${name} programs/${name}.cpp)
  target_link_libraries(${name} PRIVATE tarpolino_game tarpolino_headless tarpolino_png)
endforeach()
target_sources(scene_png PRIVATE support/scene.cpp)
target_sources(picture_check PRIVATE support/picture_check.cpp)
# The window tests' programs: the key echo in an SDL window, the game's clock standing still, and
# a stand-in for a window manager's close button.
add_executable(tasti_eco ${TARPOLINO_KEY_ECHO_SOURCES})
target_link_libraries(tasti_eco PRIVATE tarpolino_game tarpolino_sdl)
add_library(fixed_time MODULE support/fixed_clock.cpp)
set(xvfb_programs tarpolino tasti_eco partita_headless picture_check scene_png fixed_time)
# Two libraries of libspeechd's name that are not it, each in a directory of its own.
foreach(kind data crash)
  add_library(not_speechd_${kind} MODULE support/not_speechd.cpp)
  set_target_properties(not_speechd_${kind} PROPERTIES OUTPUT_NAME speechd SUFFIX .so.2
    LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/not_speechd_${kind})
  list(APPEND xvfb_programs not_speechd_${kind})
endforeach()
target_compile_definitions(not_speechd_data PRIVATE NOT_SPEECHD_DATA)
if(X11_FOUND)
  add_executable(close_window programs/close_window.cpp)
  target_link_libraries(close_window PRIVATE X11::X11)
  list(APPEND xvfb_programs close_window)
endif()
if(TARPOLINO_X11)
  add_library(shm_by_number MODULE support/shm_by_number.cpp)
  list(APPEND xvfb_programs shm_by_number)
endif()

# The real program in a real window under Xvfb, alone since they share the screen; the programs
# they run, a target of their own for a build that runs only them.
tarpolino_test_scripts(xvfb runs/xvfb depths endings limits lost_completion partita screens
  sdl_window shared_memory silent_servers speech unshared wayland
  ARGS $<TARGET_FILE:tarpolino> $<TARGET_FILE_DIR:tarpolino> SERIAL)
add_custom_target(xvfb_programs)
add_dependencies(xvfb_programs ${xvfb_programs})
# The game built with none of the test tools, its packages as debian/control names them; the
# icons.
tarpolino_test_scripts(package runs/package game_only packages ARGS ${PROJECT_SOURCE_DIR})
if(TARPOLINO_ICONS)
  tarpolino_test_scripts(package runs/package icons
    ARGS $<TARGET_FILE:icona> ${PROJECT_BINARY_DIR}/icons ${TARPOLINO_APP_ID} ${TARPOLINO_ICON_SIZES})
endif()
# valgrind's memcheck over a whole match; it cannot run beside the sanitizers' own runtime.
if(NOT TARPOLINO_SANITIZE AND NOT TARPOLINO_FUZZ)
  tarpolino_test_scripts(valgrind runs/valgrind partita ARGS $<TARGET_FILE:partita_headless>)
endif()
