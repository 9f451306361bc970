# Rules shared by the folders of data/ that build databases with the tool BvDataGen.

if(NOT TARGET BvDataGen)
  add_subdirectory("${PROJECT_SOURCE_DIR}/src/app/BvDataGen" "${CMAKE_BINARY_DIR}/src/app/BvDataGen")
endif()

# bv_database(OUTPUT <file> SOURCES <sql files in order>)
# A fresh SQLite database made by running the SQL files in the order given.
function(bv_database)
  cmake_parse_arguments(A "" "OUTPUT" "SOURCES" ${ARGN})
  add_custom_command(OUTPUT "${A_OUTPUT}"
    COMMAND BvDataGen db "${A_OUTPUT}" ${A_SOURCES}
    DEPENDS BvDataGen ${A_SOURCES}
    COMMENT "Database ${A_OUTPUT}"
    VERBATIM)
endfunction()

# bv_zip(OUTPUT <zip> ENTRY <name> INPUT <file>)
# A ZIP archive holding one file under the given name, with a fixed time stamp.
function(bv_zip)
  cmake_parse_arguments(A "" "OUTPUT;ENTRY;INPUT" "" ${ARGN})
  add_custom_command(OUTPUT "${A_OUTPUT}"
    COMMAND BvDataGen zip "${A_OUTPUT}" "${A_ENTRY}" "${A_INPUT}"
    DEPENDS BvDataGen "${A_INPUT}"
    COMMENT "Archivio ${A_OUTPUT}"
    VERBATIM)
endfunction()

# bv_catalogo(OUTPUT <tsv> DATABASE <file>)
# Column catalogue of a database: table, field, DAO type, size, attributes.
function(bv_catalogo)
  cmake_parse_arguments(A "" "OUTPUT;DATABASE" "" ${ARGN})
  add_custom_command(OUTPUT "${A_OUTPUT}"
    COMMAND BvDataGen catalogo "${A_DATABASE}" "${A_OUTPUT}"
    DEPENDS BvDataGen "${A_DATABASE}"
    COMMENT "Catalogo ${A_OUTPUT}"
    VERBATIM)
endfunction()
