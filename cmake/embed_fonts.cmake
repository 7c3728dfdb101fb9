# Writes OUTPUT, a C++ source holding the .jhf files NAMES (comma-separated) from FONT_DIR as
# byte arrays.
string(REPLACE "," ";" NAMES "${NAMES}")
set(arrays "")
set(entries "")
set(index 0)
foreach(name ${NAMES})
  file(READ "${FONT_DIR}/${name}" hex HEX)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(APPEND arrays "const unsigned char font${index}[] = {${bytes}};\n")
  string(APPEND entries "    {\"${name}\", {reinterpret_cast<const char*>(font${index}), sizeof font${index}}},\n")
  math(EXPR index "${index} + 1")
endforeach()
file(WRITE "${OUTPUT}" "// Generated from ${FONT_DIR} by cmake/embed_fonts.cmake.
#include \"display/bgi/builtin_fonts.h\"

namespace {
${arrays}} // namespace

const std::array<BuiltinFont, 3> builtinFontFiles{{
${entries}}};
")
