# What `cmake --install` puts under the prefix: the game where Debian's policy puts games, its
# desktop entry, AppStream metadata, man page, the page of what is kept from the original on
# purpose and the fonts' acknowledgement.
include(GNUInstallDirs)
set(TARPOLINO_APP_ID it.tarpolino.IlTarpolino)
set(TARPOLINO_INSTALL_GAMESDIR games CACHE STRING "Directory of the game's binary, under the prefix")
set(TARPOLINO_GAME "${CMAKE_INSTALL_PREFIX}/${TARPOLINO_INSTALL_GAMESDIR}/tarpolino")

# The version comes from project(); debian/changelog must begin with an entry for it, whose date
# is the release date that the man page and the metadata show.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS debian/changelog)
file(STRINGS debian/changelog changelog_version LIMIT_COUNT 1)
if(NOT changelog_version MATCHES "^tarpolino \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "debian/changelog does not begin with version ${PROJECT_VERSION}: "
                      "add an entry for it (dch -v ${PROJECT_VERSION})")
endif()
file(STRINGS debian/changelog changelog_date REGEX "^ -- " LIMIT_COUNT 1)
set(months_of_year Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
if(NOT changelog_date MATCHES " ([0-9][0-9]?) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
  message(FATAL_ERROR "no date in debian/changelog's first entry")
endif()
set(year ${CMAKE_MATCH_3})
math(EXPR day "100 + ${CMAKE_MATCH_1}")
list(FIND months_of_year "${CMAKE_MATCH_2}" month)
math(EXPR month "101 + ${month}")
# The last two digits of 100 + n: n with a leading zero.
string(SUBSTRING ${day} 1 2 day)
string(SUBSTRING ${month} 1 2 month)
set(TARPOLINO_RELEASE_DATE "${year}-${month}-${day}")

set(data ${CMAKE_CURRENT_BINARY_DIR}/data)
configure_file(data/tarpolino.desktop.in ${data}/${TARPOLINO_APP_ID}.desktop @ONLY)
configure_file(data/tarpolino.metainfo.xml.in ${data}/${TARPOLINO_APP_ID}.metainfo.xml @ONLY)
configure_file(data/tarpolino.6.in ${data}/tarpolino.6 @ONLY)

install(TARGETS tarpolino RUNTIME DESTINATION ${TARPOLINO_INSTALL_GAMESDIR})
install(FILES ${data}/${TARPOLINO_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${data}/${TARPOLINO_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${data}/tarpolino.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES docs/fedelta.md data/README.fonts DESTINATION ${CMAKE_INSTALL_DOCDIR})
