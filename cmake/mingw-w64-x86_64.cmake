# Cross-building for 64-bit Windows with Debian's MinGW-w64 (the POSIX-thread
# flavour, for std::thread and std::mutex). Libraries come only from
# LUMIVEX_WINDOWS_PREFIX, never from the build machine's own.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

set(LUMIVEX_WINDOWS_PREFIX "$ENV{LUMIVEX_WINDOWS_PREFIX}" CACHE PATH "Where the Windows libraries are")
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES LUMIVEX_WINDOWS_PREFIX)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32 ${LUMIVEX_WINDOWS_PREFIX})
set(CMAKE_PREFIX_PATH ${LUMIVEX_WINDOWS_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Static C and C++ run-times and winpthread: the .exe runs from any folder.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# CTest runs the test programs, and lists their tests, through Wine.
find_program(LUMIVEX_WINE wine)
if(LUMIVEX_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${LUMIVEX_WINE})
endif()
