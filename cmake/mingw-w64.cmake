# Cross-building the Qt-free core and talvoren-cli for 64-bit Windows with Debian's MinGW-w64 (posix threads).
# scripts/test-windows uses it; the programs and tests are linked statically, so they run without any DLL
# beside them (under Wine as on Windows).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(TALVOREN_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${TALVOREN_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TALVOREN_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${TALVOREN_MINGW}-windres)
list(APPEND CMAKE_FIND_ROOT_PATH /usr/${TALVOREN_MINGW})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
