# Cross-building the Windows programs on Debian with MinGW-w64 (scripts/build-windows.sh passes
# this file as CMAKE_TOOLCHAIN_FILE).
#
# The posix thread model compilers: with the win32 model GCC 12 has no std::mutex or
# std::thread. SDL2, libpng and GoogleTest for Windows are looked for under
# ASHWICKET_MINGW_PREFIX (build-windows/deps/prefix unless given), zlib where Debian's
# libz-mingw-w64-dev puts it. ctest runs the Windows test programs through Wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(mingw_triple x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${mingw_triple}-gcc-posix)
set(CMAKE_CXX_COMPILER ${mingw_triple}-g++-posix)
set(CMAKE_RC_COMPILER ${mingw_triple}-windres)

set(ASHWICKET_MINGW_PREFIX "${CMAKE_CURRENT_LIST_DIR}/../build-windows/deps/prefix"
    CACHE PATH "Where SDL2, libpng and GoogleTest built for Windows are installed")
# try_compile projects read this file again: hand them the same prefix.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES ASHWICKET_MINGW_PREFIX)

set(CMAKE_FIND_ROOT_PATH /usr/${mingw_triple} ${ASHWICKET_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Nothing beside the programs but Windows' own DLLs: the C++ runtime, winpthreads, zlib, libpng
# and SDL2 are all linked in. Wine then needs no MinGW DLLs on its path either.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
set(ZLIB_USE_STATIC_LIBS ON)

set(CMAKE_CROSSCOMPILING_EMULATOR "${CMAKE_CURRENT_LIST_DIR}/wine-run.sh")
