# Helpers shared by every folder of the tree.

# Sources kept out of the unity batches (cmake/unity-skip.txt: one path a line, relative to the
# source folder; lines starting with # are comments).
set(BV_UNITA_ESCLUSE "")
if(EXISTS "${PROJECT_SOURCE_DIR}/cmake/unity-skip.txt")
  file(STRINGS "${PROJECT_SOURCE_DIR}/cmake/unity-skip.txt" _righe)
  list(FILTER _righe EXCLUDE REGEX "^#")
  foreach(_r ${_righe})
    list(APPEND BV_UNITA_ESCLUSE "${PROJECT_SOURCE_DIR}/${_r}")
  endforeach()
endif()
function(bv_unita_escludi)
  foreach(_f ${ARGN})
    if(_f IN_LIST BV_UNITA_ESCLUSE)
      set_source_files_properties("${_f}" PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endif()
  endforeach()
endfunction()

set(BV_WARNINGS -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast
    -Wcast-align -Wunused -Woverloaded-virtual -Wnull-dereference -Wformat=2)

# The sources of a folder are found by a glob, so a file added to it reaches the target at the
# next configure; the moc step must then look at the sources again (a new class with Q_OBJECT
# would otherwise miss its meta-object in a build folder that existed before). The list of the
# target's sources is kept in the build folder; when it changes, the moc step's stamp is
# removed, so that the step runs again.
function(bv_automoc_segue_elenco TARGET SORGENTI)
  set(_elenco "${CMAKE_CURRENT_BINARY_DIR}/${TARGET}_sorgenti.txt")
  set(_prima "")
  if(EXISTS "${_elenco}")
    file(READ "${_elenco}" _prima)
  endif()
  if(NOT _prima STREQUAL "${SORGENTI}")
    file(WRITE "${_elenco}" "${SORGENTI}")
    file(REMOVE "${CMAKE_CURRENT_BINARY_DIR}/${TARGET}_autogen/timestamp")
  endif()
endfunction()

# bv_library(NAME <target> [DIR <folder>] [DEPS <targets...>])
# A static library made of every source in the folder and below, except a forms/ subfolder,
# which is a library of its own (the windows, built on the logic). A folder without sources
# yet gives an interface library, so the layer exists before its first file lands.
function(bv_library)
  cmake_parse_arguments(A "" "NAME;DIR" "DEPS" ${ARGN})
  if(NOT A_DIR)
    set(A_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
  endif()
  file(GLOB_RECURSE _src CONFIGURE_DEPENDS "${A_DIR}/*.cpp" "${A_DIR}/*.h")
  list(FILTER _src EXCLUDE REGEX "/CMakeLists.txt$")
  if(NOT A_DIR MATCHES "/forms$")
    list(FILTER _src EXCLUDE REGEX "^${A_DIR}/forms/")
  endif()
  set(_cpp ${_src})
  list(FILTER _cpp INCLUDE REGEX "\\.cpp$")
  if(_cpp)
    add_library(${A_NAME} STATIC ${_src})
    bv_unita_escludi(${_src})
    bv_automoc_segue_elenco(${A_NAME} "${_src}")
    target_compile_options(${A_NAME} PRIVATE ${BV_WARNINGS})
    target_include_directories(${A_NAME} PUBLIC "${PROJECT_SOURCE_DIR}/src")
    target_link_libraries(${A_NAME} PUBLIC ${A_DEPS})
  else()
    add_library(${A_NAME} INTERFACE)
    target_include_directories(${A_NAME} INTERFACE "${PROJECT_SOURCE_DIR}/src")
    target_link_libraries(${A_NAME} INTERFACE ${A_DEPS})
  endif()
endfunction()

# bv_program(NAME <target> SOURCES ... DEPS ...)
# A program placed in the staged install folder.
function(bv_program)
  cmake_parse_arguments(A "GUI" "NAME" "SOURCES;DEPS" ${ARGN})
  add_executable(${A_NAME} ${A_SOURCES})
  target_compile_options(${A_NAME} PRIVATE ${BV_WARNINGS})
  target_link_libraries(${A_NAME} PRIVATE ${A_DEPS})
  set_target_properties(${A_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${BV_STAGE_DIR}")
endfunction()

# bv_tests(NAME <exe> DEPS ...)
# GoogleTest sources (*Test.cpp) of the calling folder become one executable <exe> registered
# with CTest test by test (with BV_TEST_PER_CASE off, as the sanitizer preset has it: in a few
# shards, <exe>_parte<i>, each running its part of the cases in one process); the Qt Test sources (*QTest.cpp) of the folder are linked into one
# executable <exe>_qtest, and each is a CTest test of its own named <exe>_<file> (for example
# test_site_forms_PianiQTest), run as "<exe>_qtest <file> [Qt Test arguments]" in a process of
# its own. A target <exe>_<file> (a step that does nothing) carries what the folder's list
# adds to that test with add_dependencies; the executable is built after it. Windows are
# tested on the offscreen platform; every test finds the staged install folder in BV_STAGE_DIR.
function(bv_tests)
  cmake_parse_arguments(A "" "NAME" "DEPS" ${ARGN})
  file(GLOB _gt CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*Test.cpp")
  file(GLOB _qt CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*QTest.cpp")
  file(GLOB _sup CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/support/*.cpp")
  list(REMOVE_ITEM _gt ${_qt})
  set(_env "QT_QPA_PLATFORM=offscreen;BV_STAGE_DIR=${BV_STAGE_DIR};BV_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
  if(_gt)
    add_executable(${A_NAME} ${_gt} ${_sup})
    bv_unita_escludi(${_gt} ${_sup})
    target_compile_options(${A_NAME} PRIVATE ${BV_WARNINGS})
    target_link_libraries(${A_NAME} PRIVATE ${A_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
    target_include_directories(${A_NAME} PRIVATE "${PROJECT_SOURCE_DIR}/tests")
    target_compile_definitions(${A_NAME} PRIVATE
      BV_STAGE_DIR="${BV_STAGE_DIR}" BV_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
    if(BV_TEST_PER_CASE)
      gtest_discover_tests(${A_NAME} DISCOVERY_MODE PRE_TEST PROPERTIES ENVIRONMENT "${_env}")
    else()
      # The cases in a few processes, GoogleTest's shards: one shard for every four sources,
      # at most six. An instrumented test program takes longer to start than most of its
      # cases take to run.
      list(LENGTH _gt _fonti)
      math(EXPR _parti "(${_fonti} + 3) / 4")
      if(_parti GREATER 6)
        set(_parti 6)
      endif()
      math(EXPR _ultima "${_parti} - 1")
      foreach(_i RANGE 0 ${_ultima})
        add_test(NAME ${A_NAME}_parte${_i} COMMAND ${A_NAME})
        set_tests_properties(${A_NAME}_parte${_i} PROPERTIES ENVIRONMENT
                             "${_env};GTEST_TOTAL_SHARDS=${_parti};GTEST_SHARD_INDEX=${_i}")
      endforeach()
    endif()
  endif()
  if(_qt)
    set(_exe ${A_NAME}_qtest)
    # QTEST_MAIN of these sources registers the test under its file name (QTestRaccolta.h,
    # included before every source of the executable); a source with a main of its own has it
    # renamed, and registered by a generated source (a source with definitions of its own is
    # compiled alone, outside the unity batches).
    set(_proprie "")
    foreach(_q ${_qt})
      get_filename_component(_n "${_q}" NAME_WE)
      file(STRINGS "${_q}" _main REGEX "^int[ \t]+main[ \t]*[(]")
      if(_main)
        set_source_files_properties("${_q}" PROPERTIES COMPILE_DEFINITIONS "main=bvQTestMain_${_n}")
        string(APPEND _proprie "int bvQTestMain_${_n}(int, char**);\n"
          "static const int bvQTestRegistrato_${_n} = bv::test::RegistraQTest(\"${_n}\", &bvQTestMain_${_n});\n")
      endif()
    endforeach()
    set(_reg "${CMAKE_CURRENT_BINARY_DIR}/${_exe}_proprie.cpp")
    file(CONFIGURE OUTPUT "${_reg}" CONTENT
      "// Made by the build: the Qt Test sources of this folder that have a main of their own.\n#include \"common/RegistroQTest.h\"\n${_proprie}")
    add_executable(${_exe} ${_qt} ${_sup} "${_reg}")
    bv_unita_escludi(${_qt} ${_sup})
    target_compile_options(${_exe} PRIVATE ${BV_WARNINGS}
                           "SHELL:-include ${PROJECT_SOURCE_DIR}/tests/common/QTestRaccolta.h")
    target_link_libraries(${_exe} PRIVATE ${A_DEPS} test_qtest_main Qt6::Test)
    target_include_directories(${_exe} PRIVATE "${PROJECT_SOURCE_DIR}/tests")
    target_compile_definitions(${_exe} PRIVATE
      BV_STAGE_DIR="${BV_STAGE_DIR}" BV_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
    foreach(_q ${_qt})
      get_filename_component(_n "${_q}" NAME_WE)
      set(_t "${A_NAME}_${_n}")
      add_custom_target(${_t})
      add_dependencies(${_exe} ${_t})
      add_test(NAME ${_t} COMMAND ${_exe} ${_n})
      set_tests_properties(${_t} PROPERTIES ENVIRONMENT "${_env}")
    endforeach()
  endif()
endfunction()
