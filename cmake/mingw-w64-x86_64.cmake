# Cross-compiling for 64-bit Windows with Debian's mingw-w64 (posix threads, which
# std::thread and std::mutex need):  cmake -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(QUILLORY_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${QUILLORY_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${QUILLORY_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${QUILLORY_MINGW_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${QUILLORY_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The programs carry the compiler's runtime, so Wine (or a Windows machine) needs no DLLs from here.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# ctest runs the .exe files under Wine.
if(NOT CMAKE_CROSSCOMPILING_EMULATOR)
  find_program(QUILLORY_WINE NAMES wine64 wine PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
  if(QUILLORY_WINE)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${QUILLORY_WINE})
  endif()
endif()
