# Builds one layer's probes from scratch and judges them: the probe that must build has to
# build, and each probe that must fail has to fail on the header it names, not on anything else.
#   cmake -DBUILD_DIR=... -DGENERATOR=... -DBUILDS=<probe> -DFAILS=<probe;...> -DHEADERS=<header;...>
#         -DSOURCE_DIR=<the probes' sources> -P run_probes.cmake
# FAILS and HEADERS go in pairs. The failing probes are built in one go, going on past each.
foreach(probe IN LISTS BUILDS FAILS)
  string(REGEX REPLACE "^layer_probe_" "" name ${probe})
  file(TOUCH ${SOURCE_DIR}/${name}.cpp)
endforeach()

execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --target ${BUILDS}
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${BUILDS} should build and did not:\n${output}")
endif()
if(NOT FAILS)
  return()
endif()

if(GENERATOR MATCHES "Ninja")
  set(keep_going -k 0)
else()
  set(keep_going -k)
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --target ${FAILS} -- ${keep_going}
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
set(wrong "")
foreach(probe header IN ZIP_LISTS FAILS HEADERS)
  string(REGEX REPLACE "^layer_probe_" "" name ${probe})
  string(REPLACE "." "\\." header_pattern "${header}")
  if(NOT output MATCHES "${name}\\.cpp[^\n]*${header_pattern}[^\n]*(No such file|file not found)")
    string(APPEND wrong "\n  ${probe}: ${header} is visible where it must not be, or it failed "
                        "for another reason")
  endif()
endforeach()
if(wrong)
  message(FATAL_ERROR "Layer probes that did not fail as they must:${wrong}\n\n${output}")
endif()
