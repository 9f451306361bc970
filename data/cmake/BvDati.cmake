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

# bv_comuni(SQL <variable> REPORT <file>)
# The Comuni rows of the climate archive, generated from data/sources/municipalities: sets
# <variable> to the generated SQL file and writes the build report beside it.
function(bv_comuni)
  cmake_parse_arguments(A "" "SQL;REPORT" "" ${ARGN})
  set(_dir "${PROJECT_SOURCE_DIR}/data/sources/municipalities")
  set(_src "${_dir}/dpr412-tabella-a.csv" "${_dir}/istat-comuni.tsv" "${_dir}/geonames-it.tsv"
           "${_dir}/piemonte-gradi-giorno.csv")
  set(_out "${CMAKE_CURRENT_BINARY_DIR}/comuni/90_comuni.sql")
  file(MAKE_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}/comuni")
  add_custom_command(OUTPUT "${_out}" "${A_REPORT}"
    COMMAND BvDataGen comuni "${_dir}" "${_out}" "${A_REPORT}"
    DEPENDS BvDataGen ${_src}
    COMMENT "Comuni ${_out}"
    VERBATIM)
  set(${A_SQL} "${_out}" PARENT_SCOPE)
endfunction()
