# What declares the tests: a GoogleTest suite and the scripts that drive the real programs.

# tarpolino_test_suite(NAME SOURCES... [LIBRARIES lib...] [DEFINITIONS def...]): a GoogleTest
# program on the game, its tests discovered by ctest; what the platform adds (its link options,
# how its tests are listed) comes from tarpolino_platform_test_suite(NAME), which
# cmake/<platform>.cmake defines.
function(tarpolino_test_suite name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "LIBRARIES;DEFINITIONS")
  add_executable(${name} ${arg_UNPARSED_ARGUMENTS})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests ${PROJECT_SOURCE_DIR}/tools)
  target_link_libraries(${name} PRIVATE tarpolino_game ${arg_LIBRARIES} GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE TARPOLINO_TEST_DIR="${PROJECT_SOURCE_DIR}/tests"
                             ${arg_DEFINITIONS})
  tarpolino_platform_test_suite(${name})
endfunction()

# tarpolino_test_scripts(GROUP FOLDER NAME... [ARGS arg...] [SERIAL]): the test GROUP.NAME runs
# the script tests/FOLDER/NAME.sh with the arguments; exit status 77 skips. SERIAL runs each
# alone, for the scripts that share a screen, its focus and the clock.
function(tarpolino_test_scripts group folder)
  cmake_parse_arguments(PARSE_ARGV 2 arg "SERIAL" "" "ARGS")
  foreach(name ${arg_UNPARSED_ARGUMENTS})
    add_test(NAME ${group}.${name}
             COMMAND bash ${PROJECT_SOURCE_DIR}/tests/${folder}/${name}.sh ${arg_ARGS})
    set_tests_properties(${group}.${name} PROPERTIES SKIP_RETURN_CODE 77)
    if(arg_SERIAL)
      set_tests_properties(${group}.${name} PROPERTIES RUN_SERIAL TRUE)
    endif()
  endforeach()
endfunction()
