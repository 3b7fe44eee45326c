# The same commit gives the same programs wherever it is built (Linux, MinGW-w64 for Windows,
# Emscripten for the page): the source and build folders'
# paths are kept out of the objects (debug information, __FILE__), which would otherwise change
# the programs' build IDs with the folders. A caller with maps of its own (a distribution's
# -ffile-prefix-map=<its folder>=.) keeps them.
#
# With gcc the last map that matches a path is the one used, so the build folder's, given
# second, wins for a build folder inside the source folder.

include(CheckCXXCompilerFlag)

if(NOT CMAKE_CXX_FLAGS MATCHES "-f(file|debug|macro)-prefix-map")
  check_cxx_compiler_flag(-ffile-prefix-map=/=/ ASHWICKET_HAS_FILE_PREFIX_MAP)
  if(ASHWICKET_HAS_FILE_PREFIX_MAP)
    add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}=.
                        -ffile-prefix-map=${PROJECT_BINARY_DIR}=build)
  endif()
endif()
