# What `cmake --install` puts under the prefix: the game where Debian's policy puts games, its
# desktop entry, AppStream metadata, man page and the fonts' acknowledgement.
include(GNUInstallDirs)
set(TARPOLINO_APP_ID it.tarpolino.IlTarpolino)
set(TARPOLINO_INSTALL_GAMESDIR games CACHE STRING "Directory of the game's binary, under the prefix")
set(TARPOLINO_GAME "${CMAKE_INSTALL_PREFIX}/${TARPOLINO_INSTALL_GAMESDIR}/tarpolino")

# Every version and date the installed files show comes from project() above.
file(STRINGS debian/changelog TARPOLINO_CHANGELOG LIMIT_COUNT 1)
if(NOT TARPOLINO_CHANGELOG MATCHES "^tarpolino \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "debian/changelog does not begin with version ${PROJECT_VERSION}: "
                      "add an entry for it (dch -v ${PROJECT_VERSION})")
endif()

set(data ${CMAKE_CURRENT_BINARY_DIR}/data)
configure_file(data/tarpolino.desktop.in ${data}/${TARPOLINO_APP_ID}.desktop @ONLY)
configure_file(data/tarpolino.metainfo.xml.in ${data}/${TARPOLINO_APP_ID}.metainfo.xml @ONLY)
configure_file(data/tarpolino.6.in ${data}/tarpolino.6 @ONLY)

install(TARGETS tarpolino RUNTIME DESTINATION ${TARPOLINO_INSTALL_GAMESDIR})
install(FILES ${data}/${TARPOLINO_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${data}/${TARPOLINO_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${data}/tarpolino.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES data/README.fonts DESTINATION ${CMAKE_INSTALL_DOCDIR})
