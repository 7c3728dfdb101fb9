# The Linux build: the game in an SDL window (tarpolino_sdl, display/ports/sdl/) with the
# terminal as its text console, installed under a prefix with its icons.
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

add_library(tarpolino_text_console OBJECT src/display/ports/text_console/posix_console.cpp
            src/display/ports/text_console/posix_signals.cpp)
target_link_libraries(tarpolino_text_console PUBLIC tarpolino_bgi)
# The desktop's speech service: speech-dispatcher, whose libspeechd is loaded at run time where
# installed, and what the session bus says of the screen reader.
add_library(tarpolino_speech STATIC src/display/ports/speech/speechd/desktop_speech.cpp
            src/display/ports/speech/speechd/screen_reader.cpp
            src/display/ports/speech/speechd/desktop_buses.cpp
            src/display/ports/speech/speechd/reply_guard.cpp
            src/display/ports/speech/speechd/speech_dispatcher.cpp)
target_link_libraries(tarpolino_speech PUBLIC tarpolino_ports_common PkgConfig::DBUS
                      ${CMAKE_DL_LIBS})
tarpolino_port(tarpolino_sdl
  src/display/ports/sdl/display_wait.cpp
  src/display/ports/sdl/pixel_source.cpp
  src/display/ports/sdl/private_segments.cpp
  src/display/ports/sdl/sdl_backend.cpp
  src/display/ports/sdl/sdl_keys.cpp
  src/display/ports/sdl/sdl_wayland.cpp
  src/display/ports/sdl/start_guards.cpp
  src/display/ports/sdl/wayland/shm_buffers.cpp
  src/display/ports/sdl/wayland/wayland_pixels.cpp
  src/display/ports/sdl/window_memory.cpp)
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

if(TARPOLINO_ICONS)
  # The icon at the usual sizes of the hicolor theme, drawn by tools/icona.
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
