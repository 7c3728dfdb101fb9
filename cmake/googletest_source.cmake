# GoogleTest for a cross build: Debian ships it for other targets as source only.
if(BUILD_TESTING)
  tarpolino_find_host_file(GOOGLETEST_SOURCE googletest/CMakeLists.txt googletest PATHS /usr/src)
  cmake_path(GET GOOGLETEST_SOURCE PARENT_PATH googletest_dir)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(${googletest_dir} ${CMAKE_CURRENT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
endif()
