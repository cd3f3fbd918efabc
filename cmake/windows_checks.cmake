# Checks of the Windows flavour: the plug-in files' import and export tables (64-bit and
# 32-bit), and, where the programs run (64-bit, under wine), every scene script in zel.exe.
get_property(zel_plugins GLOBAL PROPERTY ZEL_PLUGINS)
add_custom_target(zel_plugins ALL DEPENDS ${zel_plugins})
set(plugin_files)
foreach(p ${zel_plugins})
  list(APPEND plugin_files $<TARGET_FILE:${p}>)
endforeach()
string(REGEX REPLACE "(g\\+\\+|gcc)(-posix)?$" "objdump" ZEL_OBJDUMP ${CMAKE_CXX_COMPILER})
add_test(NAME plugin_tables
  COMMAND ${ZEL_CMAKE_DIR}/check-plugin-tables ${ZEL_OBJDUMP} ${plugin_files})

# The check itself fails on a plug-in that needs the C++ runtime as DLLs beside it.
add_library(runtime_probe MODULE EXCLUDE_FROM_ALL ${ZEL_CMAKE_DIR}/tests/runtime_probe.cpp)
set_target_properties(runtime_probe PROPERTIES PREFIX "" SUFFIX ".tkp"
  LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/table-check)
add_dependencies(zel_plugins runtime_probe)
add_test(NAME plugin_tables_rejects_runtime_dlls
  COMMAND ${ZEL_CMAKE_DIR}/check-plugin-tables ${ZEL_OBJDUMP} $<TARGET_FILE:runtime_probe>)
set_tests_properties(plugin_tables_rejects_runtime_dlls PROPERTIES
  PASS_REGULAR_EXPRESSION "runtime_probe.tkp: imports libstdc\\+\\+-6.dll")

if(NOT ZEL_WINDOWS_RUNS)
  return()
endif()

# Installed as a user installs: each 64-bit plug-in copied alone into an empty folder and loaded
# by a stand-in host with nothing beside it (no C++ runtime, no WINEPATH).
add_executable(stand_in_host ${PROJECT_SOURCE_DIR}/host/tests/stand_in_host.cpp)
set_target_properties(stand_in_host PROPERTIES OUTPUT_NAME zel
  RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/stand-in-host)
target_link_libraries(stand_in_host PRIVATE zelapi)
target_link_options(stand_in_host PRIVATE -static)
add_dependencies(zel_plugins stand_in_host)
add_test(NAME plugins_load_alone_beside_a_bare_host
  COMMAND env ZEL_WINE_BARE=1 ${ZEL_CMAKE_DIR}/wine-run $<TARGET_FILE:stand_in_host>
          ${plugin_files}
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/stand-in-host)

# The check itself fails on a DLL that is no plug-in: qvellib exports its classes and imports
# the sockets DLL.
add_test(NAME plugin_tables_rejects_other_dlls
  COMMAND ${ZEL_CMAKE_DIR}/check-plugin-tables ${ZEL_OBJDUMP} $<TARGET_FILE:qvellib>)
set_tests_properties(plugin_tables_rejects_other_dlls PROPERTIES WILL_FAIL ON)

# Every scene script of the project, each in a zel.exe of its own, as zelsim plays it on
# Linux. Where the Linux flavour is built too, zel.exe must print the same lines.
set(ZEL_LINUX_BUILD_DIR ${PROJECT_SOURCE_DIR}/build/linux-debug CACHE PATH
    "The Linux build whose zelsim the Windows script runs are compared with")
# The simulator's own test scripts count too.
file(GLOB_RECURSE zel_scripts CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/*.zs
     ${PROJECT_SOURCE_DIR}/host/tests/scripts/*.script)
list(FILTER zel_scripts EXCLUDE REGEX "^${PROJECT_SOURCE_DIR}/(build|fuzz)/")
# The test plug-ins that scripts load (probes, stand-ins), built for Windows as well.
get_property(zel_test_plugins GLOBAL PROPERTY ZEL_TEST_PLUGINS)
add_custom_target(zel_script_stand_ins ALL DEPENDS ${zel_test_plugins})
foreach(script ${zel_scripts})
  file(RELATIVE_PATH name ${PROJECT_SOURCE_DIR} ${script})
  string(REGEX REPLACE "\\.(zs|script)$" "" name ${name})
  string(REPLACE "/" "_" name ${name})
  add_test(NAME zel_script_${name}
    COMMAND ${ZEL_CMAKE_DIR}/play-windows-script $<TARGET_FILE:zel> ${ZEL_PLUGIN_DIR}
            ${ZEL_LINUX_BUILD_DIR} ${script}
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
endforeach()
# With -v, what the plug-ins log comes in its place among their commands and editor calls.
foreach(script host/tests/scripts/verbose.script)
  string(REGEX REPLACE "\\.(zs|script)$" "" name ${script})
  string(REPLACE "/" "_" name ${name})
  add_test(NAME zel_script_verbose_${name}
    COMMAND ${ZEL_CMAKE_DIR}/play-windows-script $<TARGET_FILE:zel> ${ZEL_PLUGIN_DIR}
            ${ZEL_LINUX_BUILD_DIR} ${PROJECT_SOURCE_DIR}/${script} -v
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
endforeach()

# Whether the script runs above compared zel.exe with zelsim: skipped, and so listed by ctest
# among the tests that did not run, when there is no Linux build to compare with.
add_test(NAME zel_scripts_compared_with_zelsim
  COMMAND sh -c "if [ -x \"$1/host/zelsim\" ]; then echo \"compared with $1/host/zelsim\"; else echo \"no Linux build at $1: zel.exe was not compared with zelsim\"; exit 77; fi" sh ${ZEL_LINUX_BUILD_DIR})
set_tests_properties(zel_scripts_compared_with_zelsim PROPERTIES SKIP_RETURN_CODE 77)

# zel.exe as a program: with a console, copied alone, under names outside the code page, with
# plug-in files it cannot load, and a render into a missing folder.
foreach(case console alone unicode bad-plugins help render-folder special-files)
  add_test(NAME zel_program_${case}
    COMMAND ${ZEL_CMAKE_DIR}/tests/zel-cases ${case} $<TARGET_FILE:zel> ${ZEL_PLUGIN_DIR}
            ${CMAKE_BINARY_DIR}/zel-cases/${case} ${ZEL_LINUX_BUILD_DIR})
endforeach()
set_tests_properties(zel_program_console PROPERTIES SKIP_RETURN_CODE 77)

# The script run fails on a script whose expectation does not hold in zel.exe.
add_test(NAME zel_script_run_reports_failures
  COMMAND ${ZEL_CMAKE_DIR}/play-windows-script $<TARGET_FILE:zel> ${ZEL_PLUGIN_DIR}
          ${ZEL_LINUX_BUILD_DIR} ${ZEL_CMAKE_DIR}/tests/expect_mismatch.script)
set_tests_properties(zel_script_run_reports_failures PROPERTIES WILL_FAIL ON)
