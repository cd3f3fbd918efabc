# The body of both Windows cross-builds with Debian's mingw-w64 (posix threads model): the
# toolchain file that includes it names the target triplet in ZEL_MINGW_TRIPLET first, and the
# processor is the triplet's first part.
string(REGEX REPLACE "-.*" "" CMAKE_SYSTEM_PROCESSOR ${ZEL_MINGW_TRIPLET})
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_C_COMPILER ${ZEL_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ZEL_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${ZEL_MINGW_TRIPLET}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${ZEL_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
