# What the build takes from the host system, each found with CMake's own search (a cross build
# looks on the host, not in its target's root) and, when missing, named with the Debian package
# that has it.

# tarpolino_find_host_file(VAR RELATIVE_PATH PACKAGE [PATHS dir...]): VAR names the file.
function(tarpolino_find_host_file var path package)
  cmake_parse_arguments(PARSE_ARGV 3 arg "" "" "PATHS")
  find_file(${var} ${path} PATHS ${arg_PATHS} /usr/include /usr/src NO_CMAKE_FIND_ROOT_PATH)
  if(NOT ${var})
    message(FATAL_ERROR "${path} not found: install the Debian package ${package}")
  endif()
endfunction()

# tarpolino_find_host_program(VAR NAME PACKAGE [PATHS dir...]): VAR names the program.
function(tarpolino_find_host_program var name package)
  cmake_parse_arguments(PARSE_ARGV 3 arg "" "" "PATHS")
  find_program(${var} ${name} PATHS ${arg_PATHS} NO_CMAKE_FIND_ROOT_PATH)
  if(NOT ${var})
    message(FATAL_ERROR "${name} not found: install the Debian package ${package}")
  endif()
endfunction()
