# The Linux build: the game in an SDL window (tarpolino_sdl, display/ports/sdl/) with the
# terminal as its text console, installed under a prefix; the tools, the suite with its tests of
# the real programs, the fuzzers and the benchmarks.
find_package(PkgConfig REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
# The Wayland compositor's offer, read before SDL starts.
pkg_check_modules(WAYLAND_CLIENT REQUIRED IMPORTED_TARGET wayland-client)
# The SDL port's X11 pieces, where X11 is found: the window's pixels in an image of the
# program's own (MIT-SHM, its memory handed over as a file descriptor through xcb), and the
# handling of X errors and of a lost display. Without them SDL draws into the window itself.
find_package(X11)
option(TARPOLINO_X11 "Build the SDL port's X11 pieces" ${X11_FOUND})
if(TARPOLINO_X11)
  if(NOT X11_FOUND OR NOT X11_Xext_FOUND)
    message(FATAL_ERROR "libX11 or libXext not found (Debian: libx11-dev libxext-dev)")
  endif()
  pkg_check_modules(XCB_SHM REQUIRED IMPORTED_TARGET x11-xcb xcb-shm)
endif()
# libdbus, for what the session bus says of the screen reader (SDL2 itself needs it).
pkg_check_modules(DBUS REQUIRED IMPORTED_TARGET dbus-1)
if(BUILD_TESTING OR TARPOLINO_ICONS)
  find_package(PNG REQUIRED)
endif()
if(BUILD_TESTING)
  find_package(GTest REQUIRED)
  find_package(benchmark REQUIRED)
endif()

add_library(tarpolino_text_console OBJECT src/display/ports/text_console/posix_console.cpp
            src/display/ports/text_console/posix_signals.cpp)
target_link_libraries(tarpolino_text_console PUBLIC tarpolino_bgi)
# The desktop's speech service: speech-dispatcher, whose libspeechd is loaded at run time where
# installed, and what the session bus says of the screen reader.
add_library(tarpolino_speech STATIC src/display/ports/speech/speechd/desktop_speech.cpp
            src/display/ports/speech/speechd/screen_reader.cpp
            src/display/ports/speech/speechd/session_bus.cpp
            src/display/ports/speech/speechd/speech_dispatcher.cpp)
target_link_libraries(tarpolino_speech PUBLIC tarpolino_ports_common PkgConfig::DBUS
                      ${CMAKE_DL_LIBS})
tarpolino_port(tarpolino_sdl
  src/display/ports/sdl/pixel_source.cpp
  src/display/ports/sdl/private_segments.cpp
  src/display/ports/sdl/sdl_backend.cpp
  src/display/ports/sdl/sdl_keys.cpp
  src/display/ports/sdl/sdl_wayland.cpp
  src/display/ports/sdl/start_guards.cpp)
target_link_libraries(tarpolino_sdl PUBLIC tarpolino_speech PkgConfig::SDL2 PkgConfig::WAYLAND_CLIENT)
if(TARPOLINO_X11)
  target_sources(tarpolino_sdl PRIVATE src/display/ports/sdl/x11/sdl_x11.cpp
                 src/display/ports/sdl/x11/x11_image.cpp
                 src/display/ports/sdl/x11/x11_pixels.cpp)
  # Read by pixel_source.cpp alone, which chooses the window's source of pixels.
  target_compile_definitions(tarpolino_sdl PRIVATE TARPOLINO_X11)
  target_link_libraries(tarpolino_sdl PUBLIC X11::X11 X11::Xext PkgConfig::XCB_SHM)
endif()

add_executable(tarpolino src/main.cpp)
target_link_libraries(tarpolino PRIVATE tarpolino_game tarpolino_sdl)
include(cmake/install.cmake)

if(BUILD_TESTING OR TARPOLINO_ICONS)
  # PNG files of pictures, for the tools.
  add_library(tarpolino_png STATIC tools/support/png.cpp)
  target_include_directories(tarpolino_png PUBLIC tools)
  target_link_libraries(tarpolino_png PUBLIC tarpolino_bgi PNG::PNG)
  add_executable(icona tools/icona.cpp)
  target_link_libraries(icona PRIVATE tarpolino_game tarpolino_headless tarpolino_png)
endif()
if(TARPOLINO_ICONS)
  # The icon at the usual sizes of the hicolor theme.
  set(TARPOLINO_ICON_SIZES 16 32 48 64 128 256)
  tarpolino_icon_tool()
  set(icons)
  foreach(size ${TARPOLINO_ICON_SIZES})
    set(icon ${CMAKE_CURRENT_BINARY_DIR}/icons/${size}x${size}/apps/${TARPOLINO_APP_ID}.png)
    tarpolino_icon(${icon} ${size})
    list(APPEND icons ${icon})
  endforeach()
  add_custom_target(icons ALL DEPENDS ${icons})
  install(DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
endif()

# fuzz/NAME_fuzz.cpp becomes fuzz_NAME; `fuzzers` builds them all (scripts/fuzz runs them). They
# need none of the tests' packages.
if(TARPOLINO_FUZZ)
  add_custom_target(fuzzers)
  foreach(name jhf_reader match_record partita)
    add_executable(fuzz_${name} fuzz/${name}_fuzz.cpp)
    target_include_directories(fuzz_${name} PRIVATE tests)
    target_compile_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
    target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
    target_link_libraries(fuzz_${name} PRIVATE tarpolino_game tarpolino_headless)
    add_dependencies(fuzzers fuzz_${name})
  endforeach()
  # The input sets the clock second that the program's shuffle seeds from.
  target_sources(fuzz_partita PRIVATE tests/support/fixed_clock.cpp)
endif()

if(NOT BUILD_TESTING)
  return()
endif()

function(tarpolino_platform_test_suite name)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
endfunction()
include(GoogleTest)
list(APPEND TARPOLINO_TESTS ${TARPOLINO_PROCESS_TESTS})

# The SDL port itself, and the real program started where it cannot show a window.
tarpolino_test_suite(tarpolino_sdl_tests
  tests/display/ports/sdl/avvio_test.cpp
  tests/display/ports/sdl/sdl_backend_test.cpp
  tests/display/ports/sdl/sdl_keys_test.cpp
  LIBRARIES tarpolino_sdl tarpolino_browser_keys
  DEFINITIONS TARPOLINO_BINARY="$<TARGET_FILE:tarpolino>")
add_dependencies(tarpolino_sdl_tests tarpolino)
# Many whole matches through the real screens, each dealt from a clock second of its own.
tarpolino_test_suite(tarpolino_soak tests/soak/partite_soak.cpp tests/support/fixed_clock.cpp
                     LIBRARIES tarpolino_headless)

# The tools: headless, no SDL.
foreach(name partita_headless picture_check schermate scene_png)
  add_executable(${name} tools/${name}.cpp)
  target_link_libraries(${name} PRIVATE tarpolino_game tarpolino_headless tarpolino_png)
endforeach()
target_sources(scene_png PRIVATE tools/support/scene.cpp)
target_sources(picture_check PRIVATE tools/support/picture_check.cpp)
# The window tests' programs: the key echo in an SDL window (scene_png draws its picture
# headless), and a stand-in for a window manager's close button.
add_executable(tasti_eco ${TARPOLINO_KEY_ECHO_SOURCES})
target_link_libraries(tasti_eco PRIVATE tarpolino_game tarpolino_sdl)
add_library(fixed_time MODULE tests/support/fixed_clock.cpp)
set(xvfb_programs tarpolino tasti_eco partita_headless picture_check scene_png fixed_time)
if(X11_FOUND)
  add_executable(close_window tools/close_window.cpp)
  target_link_libraries(close_window PRIVATE X11::X11)
  list(APPEND xvfb_programs close_window)
endif()
if(TARPOLINO_X11)
  add_library(shm_by_number MODULE tests/support/shm_by_number.cpp)
  list(APPEND xvfb_programs shm_by_number)
endif()

# The real program in a real window under Xvfb, alone since they share the screen; the programs
# they run, a target of their own for a build that runs only them.
tarpolino_test_scripts(xvfb runs/xvfb depths endings limits lost_completion partita screens
  sdl_window shared_memory silent_servers speech unshared wayland ARGS $<TARGET_FILE:tarpolino> $<TARGET_FILE_DIR:tarpolino>
  SERIAL)
add_custom_target(xvfb_programs)
add_dependencies(xvfb_programs ${xvfb_programs})
# The game built with none of the test tools; the icons.
tarpolino_test_scripts(package runs/package game_only ARGS ${PROJECT_SOURCE_DIR})
if(TARPOLINO_ICONS)
  tarpolino_test_scripts(package runs/package icons
    ARGS $<TARGET_FILE:icona> ${CMAKE_CURRENT_BINARY_DIR}/icons ${TARPOLINO_APP_ID} ${TARPOLINO_ICON_SIZES})
endif()
# valgrind's memcheck over a whole match; it cannot run beside the sanitizers' own runtime.
if(NOT TARPOLINO_SANITIZE AND NOT TARPOLINO_FUZZ)
  tarpolino_test_scripts(valgrind runs/valgrind partita ARGS $<TARGET_FILE:partita_headless>)
endif()

# Benchmarks on the headless backend; the window's own (bench_sdl_timing, run by
# bench/desktop_window.sh with present_clock preloaded into the real game) on SDL.
foreach(name frame_scaler partite stroked_text)
  add_executable(bench_${name} bench/${name}.cpp)
  target_link_libraries(bench_${name} PRIVATE tarpolino_game tarpolino_headless benchmark::benchmark)
endforeach()
add_executable(bench_startup bench/startup.cpp)
add_executable(bench_sdl_timing bench/sdl_timing.cpp)
target_link_libraries(bench_sdl_timing PRIVATE tarpolino_game tarpolino_sdl)
add_library(present_clock MODULE bench/support/present_clock.cpp)
target_link_libraries(present_clock PRIVATE PkgConfig::SDL2)
