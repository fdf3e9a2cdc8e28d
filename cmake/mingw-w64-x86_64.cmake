# Cross build for 64-bit Windows with Debian's mingw-w64 compilers:
#   cmake -S . -B build-windows --toolchain cmake/mingw-w64-x86_64.cmake \
#         -DLINTARO_BUILD_APP=OFF -DLINTARO_BUILD_BENCHMARKS=OFF
# The -posix compilers are named on purpose: the -win32 thread model has no
# std::mutex, and GoogleTest needs it.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(LINTARO_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${LINTARO_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${LINTARO_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${LINTARO_MINGW_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${LINTARO_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Tests run the programs under wine. Debian 12 puts no wine64 command on the
# PATH, but keeps the 64-bit loader in /usr/lib/wine.
if(NOT DEFINED CMAKE_CROSSCOMPILING_EMULATOR)
  find_program(LINTARO_WINE NAMES wine64 wine HINTS /usr/lib/wine)
  if(LINTARO_WINE)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${LINTARO_WINE})
  endif()
endif()
