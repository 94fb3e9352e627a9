# embed_files(<output.cpp> HEADER <include path> NAMESPACE <name> FILES <file>...)
#
# Adds a build step that writes <output.cpp> with each file's bytes as a
# `const EmbeddedFile` named after the file's stem (see embed_files.cmake);
# the step runs again whenever one of the files changes.
function(embed_files output)
  cmake_parse_arguments(EMBED "" "HEADER;NAMESPACE" "FILES" ${ARGN})
  string(REPLACE ";" "," joined "${EMBED_FILES}")
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -DOUTPUT=${output} -DHEADER=${EMBED_HEADER}
            -DNAMESPACE=${EMBED_NAMESPACE} -DFILES=${joined}
            -P ${PROJECT_SOURCE_DIR}/cmake/embed_files.cmake
    DEPENDS ${EMBED_FILES} ${PROJECT_SOURCE_DIR}/cmake/embed_files.cmake
    COMMENT "Embedding ${EMBED_NAMESPACE}"
    VERBATIM)
endfunction()
