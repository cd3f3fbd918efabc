# Windows flavour: every program, DLL and plug-in lands in one folder, so wine finds the DLLs
# beside the programs; GoogleTest is built from Debian's sources for this target.
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
set(ZEL_PLUGIN_DIR ${CMAKE_BINARY_DIR}/bin)
add_compile_definitions(_WIN32_WINNT=0x0601 WIN32_LEAN_AND_MEAN NOMINMAX UNICODE _UNICODE)

# 64-bit programs run here under wine64; 32-bit ones cannot run on these machines at all, so the
# 32-bit build makes the plug-ins and checks their import and export tables only.
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  set(ZEL_WINDOWS_RUNS ON)
else()
  set(ZEL_WINDOWS_RUNS OFF)
endif()

set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

# Boost headers through a folder holding only a link to them, never /usr/include itself.
set(ZEL_BOOST_SHIM ${CMAKE_BINARY_DIR}/boost-shim)
file(MAKE_DIRECTORY ${ZEL_BOOST_SHIM})
if(NOT EXISTS ${ZEL_BOOST_SHIM}/boost)
  file(CREATE_LINK /usr/include/boost ${ZEL_BOOST_SHIM}/boost SYMBOLIC)
endif()
add_library(zel_boost_headers INTERFACE)
target_include_directories(zel_boost_headers SYSTEM INTERFACE ${ZEL_BOOST_SHIM})
# The plug-ins take boost from the system's include folder on Linux; here every target sees it.
include_directories(SYSTEM ${ZEL_BOOST_SHIM})

# OpenGL and the GLU tessellator are the system's own DLLs.
add_library(zel_gl INTERFACE)
target_link_libraries(zel_gl INTERFACE opengl32 glu32)
# The names that Mesa's headers give the calling convention of OpenGL and of the tessellator's
# callbacks (CALLBACK, __stdcall, in the system's GLU).
target_compile_definitions(zel_gl INTERFACE GLAPIENTRY=__stdcall "_GLUfuncptr=void(__stdcall*)()")

include(${CMAKE_CURRENT_LIST_DIR}/third_party/third_party.cmake)

# A test program runs once under wine (wine takes seconds to start), as one CTest test; the
# 32-bit build makes none.
function(zel_windows_test name)
  if(ZEL_WINDOWS_RUNS)
    add_executable(${name} ${ARGN})
  else()
    add_executable(${name} EXCLUDE_FROM_ALL ${ARGN})
  endif()
  target_link_libraries(${name} PRIVATE GTest::gtest_main GTest::gmock)
  if(ZEL_WINDOWS_RUNS)
    add_test(NAME ${name} COMMAND ${name})
  endif()
endfunction()

# The plug-in folders declare their Linux test programs beside the plug-ins. Here those programs
# are left out of the build: the plug-ins are proven by the scene scripts in zel.exe.
function(gtest_discover_tests target)
  set_target_properties(${target} PROPERTIES EXCLUDE_FROM_ALL ON)
endfunction()
function(zel_add_test name)
  cmake_parse_arguments(T "" "" "LIBS" ${ARGN})
  add_executable(${name} EXCLUDE_FROM_ALL ${T_UNPARSED_ARGUMENTS})
endfunction()
# The Linux wrapper tests' probe plug-in, which test programs of other folders wait for.
add_custom_target(SdkProbe)
