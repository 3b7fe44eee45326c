# Every include of the project's own headers is written from src/ (or tests/), as
# "play/dispatch.h": a quoted include that climbs out of its own folder ("../play/game_end.h")
# is found next to the file before any include folder is searched, and so would see past the
# layers. The build runs this over the sources and refuses any such include.
#   cmake -DROOT=<the checkout> -DSTAMP=<file touched when all is well> -P includes_from_src.cmake
file(GLOB_RECURSE sources ${ROOT}/src/*.h ${ROOT}/src/*.cpp ${ROOT}/tests/*.h ${ROOT}/tests/*.cpp
     ${ROOT}/bench/*.h ${ROOT}/bench/*.cpp)
set(found "")
foreach(source IN LISTS sources)
  file(STRINGS ${source} climbing REGEX "^[ \t]*#[ \t]*include[ \t]*\"\\.\\./")
  foreach(line IN LISTS climbing)
    file(RELATIVE_PATH name ${ROOT} ${source})
    string(APPEND found "\n  ${name}: ${line}")
  endforeach()
endforeach()
if(found)
  message(FATAL_ERROR "An include climbs out of its folder; write it from src/ "
                      "(\"play/game_end.h\"), through the layers:${found}")
endif()
file(TOUCH ${STAMP})
