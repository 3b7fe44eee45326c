# Debian's usual hardening for the programs it ships: a stack protector, checked string and
# memory functions, position-independent executables, and relocations made read-only before
# the program runs. A distribution building the game passes its own flags (CXXFLAGS, LDFLAGS):
# each of ours is added only where those say nothing of it, so theirs are never overridden or
# lowered (a -D_FORTIFY_SOURCE=3 stays 3), and only where this toolchain takes it, so a build
# for another C library or object format simply goes without what it cannot use.

include(CheckCXXSourceCompiles)
include(CheckLinkerFlag)
include(CheckPIESupported)

# What the caller asked for, in every flag variable that reaches the compiler or the linker.
string(TOUPPER "${CMAKE_BUILD_TYPE}" build_type_upper)
set(caller_compile_flags "${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${build_type_upper}}")
set(caller_link_flags "${CMAKE_EXE_LINKER_FLAGS} ${CMAKE_EXE_LINKER_FLAGS_${build_type_upper}}")

check_pie_supported()
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

# The protector links as well as compiles: some toolchains keep its runtime in a library of
# their own (MinGW's libssp), which the compiler driver adds when it sees the flag at the link.
set(protector_link_options)
if(NOT caller_compile_flags MATCHES "-f(no-)?stack-protector")
  set(CMAKE_REQUIRED_FLAGS -fstack-protector-strong)
  set(CMAKE_REQUIRED_LINK_OPTIONS -fstack-protector-strong)
  check_cxx_source_compiles([[
    #include <cstring>
    int main(int argc, char** argv) {
      char text[64];
      std::strcpy(text, argv[argc - 1]);
      return static_cast<int>(std::strlen(text));
    }]] ASHWICKET_HAS_STACK_PROTECTOR)
  unset(CMAKE_REQUIRED_FLAGS)
  unset(CMAKE_REQUIRED_LINK_OPTIONS)
  if(ASHWICKET_HAS_STACK_PROTECTOR)
    add_compile_options(-fstack-protector-strong)
    set(protector_link_options -fstack-protector-strong)
    add_link_options(${protector_link_options})
  endif()
endif()

# _FORTIFY_SOURCE needs the optimiser (the C library warns without it, so not in Debug builds),
# a C library that implements it (glibc; MinGW-w64, whose checked functions live in libssp,
# linked with the protector above), and a compiler that does not already set it: a compiler
# that defines it by itself makes ours a redefinition, which the check's -Werror turns down.
if(NOT caller_compile_flags MATCHES "_FORTIFY_SOURCE")
  set(CMAKE_REQUIRED_FLAGS "-O2 -D_FORTIFY_SOURCE=2 -Werror")
  set(CMAKE_REQUIRED_LINK_OPTIONS ${protector_link_options})
  check_cxx_source_compiles([[
    #include <cstring>
    #if defined(__USE_FORTIFY_LEVEL)
    static_assert(__USE_FORTIFY_LEVEL >= 2, "glibc's checked functions are off");
    #elif defined(__MINGW_FORTIFY_LEVEL)
    static_assert(__MINGW_FORTIFY_LEVEL >= 2, "MinGW-w64's checked functions are off");
    #else
    #error "no checked string functions in this C library"
    #endif
    int main(int argc, char** argv) {
      char text[8];
      std::strcpy(text, argv[argc - 1]);
      return static_cast<int>(std::strlen(text));
    }]] ASHWICKET_HAS_FORTIFY_SOURCE)
  unset(CMAKE_REQUIRED_FLAGS)
  unset(CMAKE_REQUIRED_LINK_OPTIONS)
  if(ASHWICKET_HAS_FORTIFY_SOURCE)
    add_compile_options("$<$<NOT:$<CONFIG:Debug>>:-D_FORTIFY_SOURCE=2>")
  endif()
endif()

# ELF linkers only: the linker is asked, so a PE (MinGW) build, where they mean nothing, does
# not get them.
foreach(flag relro now)
  if(NOT caller_link_flags MATCHES "(^|[ ,])${flag}($|[ ,])")
    check_linker_flag(CXX "LINKER:-z,${flag}" ASHWICKET_LINKER_HAS_Z_${flag})
    if(ASHWICKET_LINKER_HAS_Z_${flag})
      add_link_options("LINKER:-z,${flag}")
    endif()
  endif()
endforeach()
