# One template source (UTF-8) into its installed RTF fragment (ASCII, Windows-1252 escapes).
# NORMA, when given (a rule code, one digit), keeps the lines of that rule: a line that
# begins "@N " (N a digit) is written only for rule N; the mark is dropped.
file(READ "${INGRESSO}" t)
if(DEFINED NORMA)
  set(t "\n${t}")
  string(REPLACE "\n@${NORMA} " "\n" t "${t}")
  string(REGEX REPLACE "\n@[0-9] [^\n]*" "" t "${t}")
  string(SUBSTRING "${t}" 1 -1 t)
endif()
string(REPLACE "@P" "\\pard\\plain\\sa60\\f0\\fs20 " t "${t}")
string(REPLACE "@H" "\\pard\\plain\\keepn\\sb240\\sa120\\f0\\fs22\\b " t "${t}")
string(REPLACE "@R" "\\trowd\\trgaph70\\trleft0" t "${t}")
string(REPLACE "@B" "\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10\\clbrdrb\\brdrs\\brdrw10\\clbrdrr\\brdrs\\brdrw10" t "${t}")
foreach(_c "«=ab" "»=bb" "à=e0" "á=e1" "è=e8" "é=e9" "ì=ec" "í=ed" "ò=f2" "ó=f3" "ù=f9" "ú=fa"
           "À=c0" "È=c8" "É=c9" "Ì=cc" "Ò=d2" "Ù=d9" "°=b0" "²=b2" "³=b3" "€=80" "’=92" "–=96" "“=93" "”=94")
  string(REGEX MATCH "^(.*)=(..)$" _x "${_c}")
  string(REPLACE "${CMAKE_MATCH_1}" "\\'${CMAKE_MATCH_2}" t "${t}")
endforeach()
file(WRITE "${USCITA}" "${t}")
