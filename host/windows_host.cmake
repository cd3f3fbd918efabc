# The Windows flavour of the simulator: zel.exe, a program that exports the host functions
# itself and loads the plug-ins as DLLs, as the host renderer does. The plug-ins import the
# host functions through an import library for zel.exe made from the one table of them.

# zel.def: the export list, preprocessed from sdk/zelapi_table.h; libzelapi.a: its import
# library for the plug-ins.
set(ZEL_DEF ${CMAKE_BINARY_DIR}/zelapi/zel.def)
set(ZEL_IMPORT_LIB ${CMAKE_BINARY_DIR}/zelapi/libzelapi.a)
string(REGEX REPLACE "(g\\+\\+|gcc)(-posix)?$" "dlltool" ZEL_DLLTOOL ${CMAKE_CXX_COMPILER})
if(CMAKE_SIZEOF_VOID_P EQUAL 4)
  # The 32-bit C names carry a leading underscore, which dlltool adds; the names the DLLs import
  # are the plain ones, as the host exports them.
  set(ZEL_DLLTOOL_FLAGS -m i386)
else()
  set(ZEL_DLLTOOL_FLAGS -m i386:x86-64)
endif()
file(GLOB ZEL_API_TABLES ${PROJECT_SOURCE_DIR}/sdk/zelapi_table*.h)
add_custom_command(
  OUTPUT ${ZEL_DEF} ${ZEL_IMPORT_LIB}
  COMMAND ${CMAKE_C_COMPILER} -E -P -x c -I${PROJECT_SOURCE_DIR}
          ${CMAKE_CURRENT_SOURCE_DIR}/src/zel_exports.def.in -o ${ZEL_DEF}
  COMMAND ${ZEL_DLLTOOL} ${ZEL_DLLTOOL_FLAGS} -d ${ZEL_DEF} -D zel.exe -l ${ZEL_IMPORT_LIB}
  DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/src/zel_exports.def.in ${ZEL_API_TABLES}
  COMMENT "Generating the export list and import library of zel.exe"
  VERBATIM)
add_custom_target(zel_host_import_lib DEPENDS ${ZEL_DEF} ${ZEL_IMPORT_LIB})

# What a plug-in links to reach the host: the import library, nothing of the host's code.
add_library(zel_host_imports INTERFACE)
target_link_libraries(zel_host_imports INTERFACE ${ZEL_IMPORT_LIB})
add_dependencies(zel_host_imports zel_host_import_lib)

if(NOT ZEL_WINDOWS_RUNS)
  return()
endif()

# The host's code, linked whole into zel.exe (a default host function gives way to a modelled
# one in another object file, which an archive would not pull in).
add_library(zelhost OBJECT ${ZEL_HOST_SOURCES} src/render_win32.cpp src/plugin_library_win32.cpp
  src/stderr_capture_win32.cpp)
target_include_directories(zelhost PUBLIC include ${PROJECT_SOURCE_DIR})
target_compile_definitions(zelhost PRIVATE ZEL_HOST_BUILD)
# Symbol visibility has no meaning in a PE file: the export list decides.
target_compile_options(zelhost PRIVATE -Wno-attributes)

add_executable(zel src/zelsim.cpp src/program_win32.cpp $<TARGET_OBJECTS:zelhost>)
target_include_directories(zel PRIVATE include ${PROJECT_SOURCE_DIR})
target_compile_definitions(zel PRIVATE ZEL_DEFAULT_PLUGIN_DIR="Z:${ZEL_PLUGIN_DIR}")
target_link_libraries(zel PRIVATE glu32 opengl32 shell32)
# The C++ runtime and winpthread linked in, as in the plug-ins: zel.exe runs from any folder,
# with no DLL of the compiler's beside it.
target_link_options(zel PRIVATE ${ZEL_DEF} -static)
set_property(TARGET zel APPEND PROPERTY LINK_DEPENDS ${ZEL_DEF})
add_dependencies(zel zel_host_import_lib)

# The console of several real plug-in files in one process, under wine: a test program that is
# zel.exe to the plug-ins, in a folder of its own.
zel_windows_test(plugin_console_win32_tests tests/plugin_console_win32_test.cpp
  $<TARGET_OBJECTS:zelhost>)
set_target_properties(plugin_console_win32_tests PROPERTIES OUTPUT_NAME zel
  RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/console-test)
target_compile_definitions(plugin_console_win32_tests PRIVATE ZEL_PLUGIN_DIR="Z:${ZEL_PLUGIN_DIR}")
target_link_libraries(plugin_console_win32_tests PRIVATE glu32 opengl32)
target_link_options(plugin_console_win32_tests PRIVATE ${ZEL_DEF})
add_dependencies(plugin_console_win32_tests zel_host_import_lib Elmora Wexley Istrel Nyland)

# The test plug-ins that scripts load.
add_subdirectory(tests)
