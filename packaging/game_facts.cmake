# What the game is, told once. The help's first line, the manual, the Windows readme, the
# software centre's entry and both Debian packages are made from these words; the test
# documents.agree (tests/documents/) checks that the README and docs/playing.md, written by
# hand, give the same numbers, and that every document names the options the programs have.

# What kind of game it is, as the help says it ("Play Ashwicket, <kind>, in a window.").
set(ASHWICKET_GAME_KIND "a detective story in an 80x25 text console")
# The one-line summary: the manual's NAME, the packages' and the software centre's summaries.
set(ASHWICKET_SUMMARY "${ASHWICKET_GAME_KIND}, against the clock")

# The numbers of the story, in words. The minutes are the time limit's default; the test
# checks them against --help, and the rooms against the game's map.
set(ASHWICKET_ROOMS eighteen)
set(ASHWICKET_EVIDENCE five)
set(ASHWICKET_WITNESSES seven)
set(ASHWICKET_MINUTES thirty)

# The story, a sentence an item: the manual puts each on a line of its own, the others run them
# on and wrap them.
string(CONCAT walk "Walk its ${ASHWICKET_ROOMS} rooms, take ${ASHWICKET_EVIDENCE} pieces of "
       "evidence, question ${ASHWICKET_WITNESSES} witnesses and solve the case before "
       "${ASHWICKET_MINUTES} minutes of real time run out.")
set(ASHWICKET_STORY "A detective is called to a roadside inn on the night of a murder." "${walk}")

# ashwicket_wrap(OUT WIDTH TEXT...): the words of the TEXT pieces, joined as they are, in lines
# of at most WIDTH characters joined by line ends; a word longer than WIDTH has a line of its
# own. A ';' would be lost: CMake takes it for a list's separator.
function(ashwicket_wrap out width)
  string(JOIN "" text ${ARGN})
  string(REGEX MATCHALL "[^ \n]+" words "${text}")
  set(wrapped "")
  set(line "")
  foreach(word IN LISTS words)
    string(LENGTH "${line} ${word}" length)
    if(line STREQUAL "")
      set(line "${word}")
    elseif(length GREATER width)
      string(APPEND wrapped "${line}\n")
      set(line "${word}")
    else()
      string(APPEND line " ${word}")
    endif()
  endforeach()
  set(${out} "${wrapped}${line}" PARENT_SCOPE)
endfunction()
