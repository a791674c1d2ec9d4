# Cross build for 64-bit Windows with Debian's MinGW-w64 (posix threads). The Windows libraries
# (Qt, libsodium, zlib with minizip, libxlsxwriter) come from scripts/windows-sdk's cache, given as
# RADAVADI_WINDOWS_SDK; the host's Qt 6 serves as the build tools (moc, rcc, uic).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

if(NOT RADAVADI_WINDOWS_SDK)
    set(RADAVADI_WINDOWS_SDK "$ENV{RADAVADI_WINDOWS_SDK}")
endif()
if(NOT RADAVADI_WINDOWS_SDK)
    set(RADAVADI_WINDOWS_SDK "$ENV{HOME}/.cache/radavadi-windows-sdk")
endif()
# Passed on to try_compile projects, which read this file again.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES RADAVADI_WINDOWS_SDK)

set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32 ${RADAVADI_WINDOWS_SDK}/qt6 ${RADAVADI_WINDOWS_SDK}/libs)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# pkg-config must see only the cross libraries' .pc files, never the host's.
set(ENV{PKG_CONFIG_LIBDIR} "${RADAVADI_WINDOWS_SDK}/libs/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")

# Tests and other built programs run under Wine (scripts/wine-run), even from CTest.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../scripts/wine-run)

# The cross libraries' headers are found by their folder, as the host's are in /usr/include
# (<minizip/zip.h>, <sodium.h>).
string(APPEND CMAKE_C_FLAGS_INIT " -isystem ${RADAVADI_WINDOWS_SDK}/libs/include")
string(APPEND CMAKE_CXX_FLAGS_INIT " -isystem ${RADAVADI_WINDOWS_SDK}/libs/include")
