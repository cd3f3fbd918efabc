# zel_add_plugin(Name SOURCES... [LIBS ...]): builds Name.tkp, a shared object that exports
# only its PLUGIN_* entry points and links its own copies of the static support libraries.
function(zel_add_plugin name)
  cmake_parse_arguments(P "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} MODULE ${P_SOURCES} ${P_UNPARSED_ARGUMENTS})
  set_target_properties(${name} PROPERTIES
    PREFIX "" SUFFIX ".tkp"
    CXX_VISIBILITY_PRESET hidden C_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON
    LIBRARY_OUTPUT_DIRECTORY ${ZEL_PLUGIN_DIR})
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
