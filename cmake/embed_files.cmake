# Writes a C++ source that holds files as byte arrays, at build time, so that
# pictures and other data travel inside the program without a hex dump in the
# repository.
#
# Run as a script:
#   cmake -DOUTPUT=<file.cpp> -DHEADER=<include path> -DNAMESPACE=<name>
#         -DFILES=<file>,<file>,... -P embed_files.cmake
# Each file becomes `const EmbeddedFile <stem>` in the namespace, where <stem>
# is the file name without its extension; the header declares them.

string(REPLACE "," ";" files "${FILES}")
set(source "// Made by cmake/embed_files.cmake from the files it names; do not edit.\n")
string(APPEND source "#include \"${HEADER}\"\n\nnamespace ${NAMESPACE} {\n\nnamespace {\n\n")
set(entries "")
foreach(file ${files})
  get_filename_component(stem "${file}" NAME_WE)
  file(READ "${file}" hex HEX)
  string(LENGTH "${hex}" digits)
  math(EXPR size "${digits} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(APPEND source "const unsigned char ${stem}_bytes[${size}] = {\n${bytes}};\n\n")
  string(APPEND entries "extern const EmbeddedFile ${stem} = {${stem}_bytes, ${size}};\n")
endforeach()
string(APPEND source "}  // namespace\n\n${entries}\n}  // namespace ${NAMESPACE}\n")

# Rewrite only on a change, so that an unchanged picture recompiles nothing.
if(EXISTS "${OUTPUT}")
  file(READ "${OUTPUT}" old)
  if(old STREQUAL source)
    return()
  endif()
endif()
file(WRITE "${OUTPUT}" "${source}")
