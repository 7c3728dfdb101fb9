# What makes the page installable and playable offline or from one file, beside the game's page
# in site/: the loader, the manifest with its icons (drawn by the native build's icon tool, which
# scripts/setup-web builds first), the service worker that keeps the files, and tarpolino.html,
# the whole game in one page.
tarpolino_icon_tool()
set(site_dir ${CMAKE_BINARY_DIR}/site)
set(page_dir ${CMAKE_BINARY_DIR}/page)
configure_file(web/manifest.webmanifest ${site_dir}/manifest.webmanifest COPYONLY)

# The page's scripts and pages as the browser needs them, without comments, whitespace or long
# names: terser for the scripts (Debian's, a module under NODE_PATH), minify for the pages with
# their styles and scripts inside. The pages keep <html>, <head> and <body>, which whatever edits
# a built page looks for.
find_program(TARPOLINO_MINIFY minify REQUIRED)
function(minify_script out in)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs ${TARPOLINO_NODE}
            ${CMAKE_CURRENT_SOURCE_DIR}/web/build/minify-script.mjs ${in} ${out}
    DEPENDS ${in} ${ARGN} web/build/minify-script.mjs
    COMMENT "Writing ${out} smaller" VERBATIM)
endfunction()
function(minify_page out in)
  add_custom_command(OUTPUT ${out}
    COMMAND ${TARPOLINO_MINIFY} --type=html --html-keep-document-tags -o ${out} ${in}
    DEPENDS ${in} ${ARGN}
    COMMENT "Writing ${out} smaller" VERBATIM)
endfunction()
minify_page(${site_dir}/index.html ${page_dir}/index.html tarpolino)
minify_script(${site_dir}/loader.js ${CMAKE_CURRENT_SOURCE_DIR}/web/loader.js)
minify_script(${site_dir}/tarpolino.js ${page_dir}/tarpolino.js tarpolino)
add_custom_command(OUTPUT ${site_dir}/tarpolino.wasm
  COMMAND ${CMAKE_COMMAND} -E copy ${page_dir}/tarpolino.wasm ${site_dir}/tarpolino.wasm
  DEPENDS tarpolino VERBATIM)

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
add_custom_command(OUTPUT ${site_dir}/sw.js
  COMMAND ${TARPOLINO_NODE} ${CMAKE_CURRENT_SOURCE_DIR}/web/build/service-worker.mjs
          ${CMAKE_CURRENT_SOURCE_DIR}/web/sw.js ${site_dir} ${kept}
  DEPENDS ${kept_paths} web/sw.js web/build/service-worker.mjs
  COMMENT "Writing the service worker" VERBATIM)

# The one-file page: the game linked once more with its WebAssembly inside its JavaScript, and
# both written into the smaller page.
add_executable(tarpolino_one_file src/main.cpp)
target_link_libraries(tarpolino_one_file PRIVATE tarpolino_game tarpolino_web)
link_web(tarpolino_one_file -sENVIRONMENT=web -sSINGLE_FILE=1)
set(one_file_dir ${CMAKE_BINARY_DIR}/one-file)
set_target_properties(tarpolino_one_file PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${one_file_dir})
minify_script(${one_file_dir}/tarpolino.min.js $<TARGET_FILE:tarpolino_one_file>)
add_custom_command(OUTPUT ${site_dir}/tarpolino.html
  COMMAND ${TARPOLINO_NODE} ${CMAKE_CURRENT_SOURCE_DIR}/web/build/one-file.mjs
          ${site_dir}/index.html ${site_dir}/tarpolino.html loader.js=${site_dir}/loader.js
          tarpolino.js=${one_file_dir}/tarpolino.min.js icona-32.png=${site_dir}/icona-32.png
  DEPENDS ${site_dir}/index.html ${site_dir}/loader.js ${one_file_dir}/tarpolino.min.js
          web/build/one-file.mjs ${site_dir}/icona-32.png
  COMMENT "Writing the one-file page" VERBATIM)
add_custom_target(site_files ALL DEPENDS ${site_dir}/sw.js ${site_dir}/tarpolino.html
  ${site_dir}/schermata-stretta.png ${site_dir}/schermata-larga.png)
