# Templates of the Emilia-Romagna documents (sources and content named in RptRT_R08/README.md).
# Every source gives the template of rule 2 (DAL 156/2008) in the folder "RptRT_R08" and that
# of rule 6 (DGR 1362/2010) under the same name in "RptRT_R08-2010"; lines marked "@2 " or
# "@6 " belong to one rule only. Included by the folder's CMakeLists.txt, which lists the
# outputs in _uscite.
file(GLOB _modelliEmRom CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/RptRT_R08/*.txt")
foreach(_m ${_modelliEmRom})
  get_filename_component(_n "${_m}" NAME_WE)
  foreach(_u "2=RptRT_R08" "6=RptRT_R08-2010")
    string(REGEX MATCH "^(.)=(.*)$" _x "${_u}")
    set(_norma "${CMAKE_MATCH_1}")
    set(_out "${BV_STAGE_DIR}/Archivi/${CMAKE_MATCH_2}/${_n}.rpt")
    add_custom_command(OUTPUT "${_out}"
      COMMAND ${CMAKE_COMMAND} -DINGRESSO=${_m} -DUSCITA=${_out} -DNORMA=${_norma} -P "${CMAKE_CURRENT_SOURCE_DIR}/ModelloRtf.cmake"
      DEPENDS "${_m}" "${CMAKE_CURRENT_SOURCE_DIR}/ModelloRtf.cmake"
      COMMENT "Template ${CMAKE_MATCH_2}/${_n}.rpt" VERBATIM)
    list(APPEND _uscite "${_out}")
  endforeach()
endforeach()
