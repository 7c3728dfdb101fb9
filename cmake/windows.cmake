# The Windows build (cross-built with MinGW-w64): the game on tarpolino_win32
# (display/ports/win32/), statically linked with its icon and manifest; its programs run here
# under Wine.
add_link_options(-static)
tarpolino_find_host_program(TARPOLINO_WINE wine64 wine64 PATHS /usr/lib/wine)
# Wine in a prefix of the build's own (tests/support/wine_run.sh, which reads TARPOLINO_WINE from
# the cache).
set(CMAKE_CROSSCOMPILING_EMULATOR bash ${CMAKE_CURRENT_SOURCE_DIR}/tests/support/wine_run.sh
    ${CMAKE_CURRENT_BINARY_DIR})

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
