# Cross build for 64-bit Windows with Debian's mingw-w64 (its POSIX-thread flavour, which
# std::thread and GoogleTest want). Linked statically, so that Wine or a Windows machine needs no
# DLLs beside the executables.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(MINGW_PREFIX x86_64-w64-mingw32)

set(CMAKE_C_COMPILER ${MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${MINGW_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
# g++ 12 warns of overlapping copies inside its own std::string at -O2 (a false alarm of that
# release); the native build's warnings stay as they are.
set(CMAKE_CXX_FLAGS_INIT "-Wno-restrict")
# Test programs run under Wine where CMake or CTest runs them.
set(CMAKE_CROSSCOMPILING_EMULATOR wine)
