# What makes the page installable and playable offline or from one file, beside the game's page
# in site/: the loader, the manifest with its icons (drawn by the native build's icon tool, which
# scripts/setup-web builds first), the service worker that keeps the files, and tarpolino.html,
# the whole game in one page.
tarpolino_icon_tool()
set(site_dir ${CMAKE_BINARY_DIR}/site)
configure_file(web/loader.js ${site_dir}/loader.js COPYONLY)
configure_file(web/manifest.webmanifest ${site_dir}/manifest.webmanifest COPYONLY)

# The favicon and the manifest's icons. The maskable one is the same picture: a mask may cut the
# cards' corners.
set(site_icons)
foreach(size 32 192 512)
  tarpolino_icon(${site_dir}/icona-${size}.png ${size})
  list(APPEND site_icons icona-${size}.png)
endforeach()
tarpolino_icon(${site_dir}/icona-maskable-512.png 512 MASKABLE)
list(APPEND site_icons icona-maskable-512.png)
# The manifest's screenshots, a phone's and a wide screen's, for the browsers' fuller install
# sheet; the worker need not keep them.
tarpolino_screenshot(${site_dir}/schermata-stretta.png 1280 1600)
tarpolino_screenshot(${site_dir}/schermata-larga.png 1920 1080)
# /favicon.ico, which browsers ask every host for whatever the page names.
find_program(TARPOLINO_ICOTOOL icotool REQUIRED)
add_custom_command(OUTPUT ${site_dir}/favicon.ico
  COMMAND ${TARPOLINO_ICOTOOL} --create --output=${site_dir}/favicon.ico ${site_dir}/icona-32.png
  DEPENDS ${site_dir}/icona-32.png VERBATIM)
list(APPEND site_icons favicon.ico)

# The worker's version is a hash of the files it keeps, so each build that changes one is new.
set(kept index.html tarpolino.html loader.js tarpolino.js tarpolino.wasm manifest.webmanifest
    ${site_icons})
list(TRANSFORM kept PREPEND ${site_dir}/ OUTPUT_VARIABLE kept_paths)
# The WebAssembly comes with the script, whose link the target stands for.
list(REMOVE_ITEM kept_paths ${site_dir}/tarpolino.wasm)
add_custom_command(OUTPUT ${site_dir}/sw.js
  COMMAND ${TARPOLINO_NODE} ${CMAKE_CURRENT_SOURCE_DIR}/web/build/service-worker.mjs
          ${CMAKE_CURRENT_SOURCE_DIR}/web/sw.js ${site_dir} ${kept}
  DEPENDS tarpolino ${kept_paths} web/sw.js web/build/service-worker.mjs
  COMMENT "Writing the service worker" VERBATIM)

# The one-file page: the game linked once more with its WebAssembly inside its JavaScript, and
# both written into the page.
add_executable(tarpolino_one_file src/main.cpp)
target_link_libraries(tarpolino_one_file PRIVATE tarpolino_game tarpolino_web)
link_web(tarpolino_one_file -sENVIRONMENT=web -sSINGLE_FILE=1)
set_target_properties(tarpolino_one_file PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/one-file)
add_custom_command(OUTPUT ${site_dir}/tarpolino.html
  COMMAND ${TARPOLINO_NODE} ${CMAKE_CURRENT_SOURCE_DIR}/web/build/one-file.mjs
          ${CMAKE_CURRENT_SOURCE_DIR}/web/index.html ${site_dir}/tarpolino.html
          loader.js=${CMAKE_CURRENT_SOURCE_DIR}/web/loader.js
          tarpolino.js=$<TARGET_FILE:tarpolino_one_file> icona-32.png=${site_dir}/icona-32.png
  DEPENDS tarpolino_one_file web/index.html web/loader.js web/build/one-file.mjs
          ${site_dir}/icona-32.png
  COMMENT "Writing the one-file page" VERBATIM)
add_custom_target(site_files ALL DEPENDS ${site_dir}/sw.js ${site_dir}/tarpolino.html
  ${site_dir}/schermata-stretta.png ${site_dir}/schermata-larga.png)
