# Puts the page together: the shell with its style, the page's scripts joined into one, and the
# game's script (which carries the WebAssembly module inside it) written into it, as one file.
#   cmake -DSHELL=... -DSTYLE=... -DPAGE_SCRIPTS=a.js|b.js|... -DGAME_SCRIPT=... -DOUTPUT=...
#         -DVERSION=... -DDESCRIPTION=... -P assemble_page.cmake
file(READ ${SHELL} shell)
# The game's version, wherever the shell names it, before anything else is put in.
string(REPLACE "@ASHWICKET_VERSION@" "${VERSION}" shell "${shell}")
# What the game is (packaging/game_facts.cmake), for search engines and link previews: it
# stands in an attribute, so it must hold nothing HTML would read as markup.
if(DESCRIPTION MATCHES "[<>&\"]")
  message(FATAL_ERROR "The page's description must not hold < > & or \": ${DESCRIPTION}")
endif()
string(REPLACE "@ASHWICKET_DESCRIPTION@" "${DESCRIPTION}" shell "${shell}")
file(READ ${STYLE} style)
string(REPLACE "|" ";" page_scripts "${PAGE_SCRIPTS}")
set(page_script "")
foreach(script IN LISTS page_scripts)
  file(READ ${script} text)
  string(APPEND page_script "${text}\n")
endforeach()
file(READ ${GAME_SCRIPT} game_script)

foreach(script IN ITEMS page_script game_script)
  string(TOLOWER "${${script}}" lower)
  string(FIND "${lower}" "</script" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "${script} contains </script and cannot be written into the page")
  endif()
endforeach()

# Each placeholder is cut out of the shell and the text put in its place, so nothing inserted
# is ever searched for placeholders itself.
set(page "")
set(rest "${shell}")
foreach(part IN ITEMS STYLE PAGE_SCRIPT GAME_SCRIPT)
  set(placeholder "@ASHWICKET_${part}@")
  string(FIND "${rest}" "${placeholder}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "The shell has no ${placeholder}")
  endif()
  string(LENGTH "${placeholder}" length)
  math(EXPR after "${at} + ${length}")
  string(SUBSTRING "${rest}" 0 ${at} before)
  string(SUBSTRING "${rest}" ${after} -1 rest)
  string(TOLOWER "${part}" variable)
  string(APPEND page "${before}${${variable}}")
endforeach()
file(WRITE ${OUTPUT} "${page}${rest}")
