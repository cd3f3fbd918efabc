# Windows flavour: every program and DLL lands in one folder, so wine finds the DLLs beside
# the programs; GoogleTest is built from Debian's sources for this target.
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
add_compile_definitions(_WIN32_WINNT=0x0601 WIN32_LEAN_AND_MEAN NOMINMAX UNICODE _UNICODE)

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

# A test program runs once under wine (wine takes seconds to start), as one CTest test.
function(zel_windows_test name)
  add_executable(${name} ${ARGN})
  target_link_libraries(${name} PRIVATE GTest::gtest_main GTest::gmock)
  add_test(NAME ${name} COMMAND ${name})
endfunction()
