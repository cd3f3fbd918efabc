# Cross-build for 32-bit Windows, the original host's own ABI, with Debian's mingw-w64. These
# programs cannot run on the build machines; only the plug-ins are built.
set(ZEL_MINGW_TRIPLET i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-cross.cmake)
