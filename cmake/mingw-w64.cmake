# Cross-build for 64-bit Windows with Debian's MinGW-w64 (posix thread model,
# so std::thread works). Programs without Qt carry their own C++ runtime
# (kestrune_standalone_program); programs with Qt use the runtime DLLs that
# the Qt DLLs use.
#
# A Qt built for Windows (scripts/build-qt-windows.sh) is found through
# -DCMAKE_PREFIX_PATH=<its prefix>; the host's own Qt never is.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32 ${CMAKE_PREFIX_PATH})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
