# The browser tests' part of the build: the key echo as a page, whose lines the page tests
# collect, and the suite under node, with node's own file system for the fonts and the tests'
# data files; what forks is not for the browser's.
add_page(tasti_eco "${TARPOLINO_KEY_ECHO_SOURCES}" ${PROJECT_SOURCE_DIR}/web/test/echo.html.in tasti_eco)

# GoogleTest with the exceptions it needs for its own checks.
foreach(target gtest gtest_main gmock gmock_main)
  target_compile_options(${target} PRIVATE -fexceptions -w)
endforeach()
function(tarpolino_platform_test_suite name)
  target_compile_options(${name} PRIVATE -fexceptions)
  link_web(${name} -fexceptions -sNODERAWFS=1 -sENVIRONMENT=node)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 120)
endfunction()
