# Builds one layer probe from scratch and judges it: a probe that must fail has to fail on the
# header it names, not on anything else; a probe that must build has to build.
#   cmake -DBUILD_DIR=... -DPROBE=... -DSOURCE=... -DOUTCOME=fails|builds -DHEADER=... -P run_probe.cmake
file(TOUCH ${SOURCE})
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --target ${PROBE}
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
string(REPLACE "." "\\." header_pattern "${HEADER}")
if(OUTCOME STREQUAL "builds")
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${PROBE} should build and did not:\n${output}")
  endif()
elseif(status EQUAL 0)
  message(FATAL_ERROR "${PROBE} built: ${HEADER} is visible where it must not be")
elseif(NOT output MATCHES "${header_pattern}[^\n]*(No such file|file not found)")
  message(FATAL_ERROR "${PROBE} failed, but not for want of ${HEADER}:\n${output}")
endif()
