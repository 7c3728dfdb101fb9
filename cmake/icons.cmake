# The icon at the usual sizes of the hicolor theme, drawn by the headless icon tool as the game
# builds.
set(TARPOLINO_ICON_SIZES 16 32 48 64 128 256)
add_executable(icona tools/icona.cpp)
target_link_libraries(icona PRIVATE tarpolino_game tarpolino_headless tarpolino_png)
set(icons)
foreach(size ${TARPOLINO_ICON_SIZES})
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/icons/${size}x${size}/apps)
  add_custom_command(OUTPUT ${dir}/${TARPOLINO_APP_ID}.png
    COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
    COMMAND icona ${size} ${dir}/${TARPOLINO_APP_ID}.png
    DEPENDS icona VERBATIM)
  list(APPEND icons ${dir}/${TARPOLINO_APP_ID}.png)
endforeach()
add_custom_target(icons ALL DEPENDS ${icons})
install(DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
