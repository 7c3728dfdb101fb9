# The icons: the game's own cards, drawn at build time by the headless icon tool icona. A native
# build draws them with its own icona; a cross build with a native build's (TARPOLINO_ICON_TOOL,
# which scripts/windows and scripts/setup-web build first).

# tarpolino_icon_tool(): sets TARPOLINO_ICON_TOOL to the icon tool, a target or a program.
macro(tarpolino_icon_tool)
  if(TARPOLINO_PLATFORM STREQUAL linux)
    set(TARPOLINO_ICON_TOOL icona)
  else()
    set(TARPOLINO_ICON_TOOL "" CACHE FILEPATH "A native build's icona, which draws the icons")
    if(NOT EXISTS "${TARPOLINO_ICON_TOOL}")
      message(FATAL_ERROR "TARPOLINO_ICON_TOOL must name a native build's icona "
                          "(scripts/windows and scripts/setup-web build one)")
    endif()
  endif()
endmacro()

# tarpolino_icon(PICTURE SIZE [MASKABLE]): PICTURE, a PNG of the icon at SIZE pixels (with
# MASKABLE, for a platform's shaped mask), drawn as the build needs it.
function(tarpolino_icon picture size)
  cmake_parse_arguments(PARSE_ARGV 2 arg "MASKABLE" "" "")
  set(maskable)
  if(arg_MASKABLE)
    set(maskable --maskable)
  endif()
  cmake_path(GET picture PARENT_PATH dir)
  add_custom_command(OUTPUT ${picture}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
    COMMAND ${TARPOLINO_ICON_TOOL} ${maskable} ${size} ${picture}
    DEPENDS ${TARPOLINO_ICON_TOOL} VERBATIM)
endfunction()

# tarpolino_screenshot(PICTURE WIDTH HEIGHT): PICTURE, the table as a match starts, for an install
# sheet.
function(tarpolino_screenshot picture width height)
  cmake_path(GET picture PARENT_PATH dir)
  add_custom_command(OUTPUT ${picture}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
    COMMAND ${TARPOLINO_ICON_TOOL} --screenshot ${width} ${height} ${picture}
    DEPENDS ${TARPOLINO_ICON_TOOL} VERBATIM)
endfunction()
