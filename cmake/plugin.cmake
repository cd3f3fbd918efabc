# zel_add_plugin(Name SOURCES... [LIBS ...]): builds Name.tkp, which exports only its PLUGIN_*
# entry points and links its own copies of the static support libraries. On Linux it is a
# shared object that takes the host functions from libzelhost; on Windows a DLL that imports
# them from zel.exe.
function(zel_add_plugin name)
  cmake_parse_arguments(P "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} MODULE ${P_SOURCES} ${P_UNPARSED_ARGUMENTS})
  set_target_properties(${name} PROPERTIES
    PREFIX "" SUFFIX ".tkp"
    CXX_VISIBILITY_PRESET hidden C_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON
    LIBRARY_OUTPUT_DIRECTORY ${ZEL_PLUGIN_DIR})
  # The host interface, which marks the entry points for export, also in stand-ins that link no
  # other part of the SDK.
  target_link_libraries(${name} PRIVATE zelapi)
  if(CMAKE_SYSTEM_NAME STREQUAL "Windows")
    # A plug-in made of files under tests/ is a test probe: the deliverables are the others.
    list(GET P_SOURCES 0 first)
    get_filename_component(first ${first} ABSOLUTE)
    if(first MATCHES "/tests/")
      set_target_properties(${name} PROPERTIES EXCLUDE_FROM_ALL ON)
      set_property(GLOBAL APPEND PROPERTY ZEL_TEST_PLUGINS ${name})
    else()
      set_property(GLOBAL APPEND PROPERTY ZEL_PLUGINS ${name})
    endif()
    # Only the entry points leave the DLL. The C++ runtime and winpthread are linked in: the
    # host finds a plug-in's DLLs only beside itself or on PATH, never beside the plug-in, and
    # one process holds one DLL of a name, whichever vendor brought it.
    target_link_libraries(${name} PRIVATE ${P_LIBS} zel_host_imports)
    target_link_options(${name} PRIVATE -Wl,--exclude-all-symbols -Wl,--no-undefined -static)
    return()
  endif()
  target_link_libraries(${name} PRIVATE ${P_LIBS} zelhost)
  # Only the entry points leave the file.
  target_link_options(${name} PRIVATE -Wl,--version-script=${ZEL_CMAKE_DIR}/plugin.map)
  if(NOT ZEL_SANITIZE)
    # Sanitizer runtimes live in the loading program, so only plain builds can insist on this.
    target_link_options(${name} PRIVATE -Wl,--no-undefined)
  endif()
  if(TARGET zel_plugins)
    add_dependencies(zel_plugins ${name})
  endif()
endfunction()
set(ZEL_CMAKE_DIR ${CMAKE_CURRENT_LIST_DIR} CACHE INTERNAL "")
