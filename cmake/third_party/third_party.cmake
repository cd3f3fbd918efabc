# expat and shapelib for the Windows flavour, built from Debian's source packages, which
# scripts/fetch-sources downloads and checks (Debian has no Windows build of either).
set(ZEL_SOURCES_DIR ${PROJECT_SOURCE_DIR}/build/sources CACHE PATH
    "Where scripts/fetch-sources puts the sources of expat and shapelib")
if(NOT EXISTS ${ZEL_SOURCES_DIR}/ready)
  execute_process(COMMAND ${PROJECT_SOURCE_DIR}/scripts/fetch-sources ${ZEL_SOURCES_DIR}
                  RESULT_VARIABLE fetched)
  if(NOT fetched EQUAL 0)
    message(FATAL_ERROR "cannot fetch the sources of expat and shapelib")
  endif()
endif()

# expat as its own build describes it: a static library linked into each plug-in that reads XML.
set(EXPAT_BUILD_TOOLS OFF CACHE BOOL "" FORCE)
set(EXPAT_BUILD_EXAMPLES OFF CACHE BOOL "" FORCE)
set(EXPAT_BUILD_TESTS OFF CACHE BOOL "" FORCE)
set(EXPAT_BUILD_DOCS OFF CACHE BOOL "" FORCE)
set(EXPAT_BUILD_PKGCONFIG OFF CACHE BOOL "" FORCE)
set(EXPAT_SHARED_LIBS OFF CACHE BOOL "" FORCE)
set(EXPAT_ENABLE_INSTALL OFF CACHE BOOL "" FORCE)
# Debian's security patches test the value of XML_DTD, which expat's CMake configuration
# defines empty: the definition comes from here instead, with the value that autoconf gives it.
set(EXPAT_DTD OFF CACHE BOOL "" FORCE)
add_subdirectory(${ZEL_SOURCES_DIR}/expat/expat ${CMAKE_BINARY_DIR}/expat EXCLUDE_FROM_ALL)
target_compile_options(expat PRIVATE -w)
target_compile_definitions(expat PUBLIC XML_STATIC XML_DTD=1)
add_library(EXPAT::EXPAT ALIAS expat)
# find_package(EXPAT) in the plug-in folders then finds this one.
set(EXPAT_INCLUDE_DIR ${ZEL_SOURCES_DIR}/expat/expat/lib CACHE PATH "" FORCE)
set(EXPAT_LIBRARY expat CACHE STRING "" FORCE)

# shapelib's reader, as gdal carries it, with default file hooks of our own in place of the
# safileio.c that gdal leaves out.
add_library(shp STATIC
  ${ZEL_SOURCES_DIR}/shapelib/shpopen.c
  ${ZEL_SOURCES_DIR}/shapelib/dbfopen.c
  ${CMAKE_CURRENT_LIST_DIR}/shapelib_default_hooks.c
)
target_include_directories(shp SYSTEM PUBLIC ${ZEL_SOURCES_DIR}/shapelib)
set_source_files_properties(${ZEL_SOURCES_DIR}/shapelib/shpopen.c
  ${ZEL_SOURCES_DIR}/shapelib/dbfopen.c PROPERTIES COMPILE_OPTIONS -w)
