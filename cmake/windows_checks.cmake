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

if(NOT ZEL_WINDOWS_RUNS)
  return()
endif()

# The check itself fails on a DLL that is no plug-in: qvellib exports its classes and imports
# the sockets DLL.
add_test(NAME plugin_tables_rejects_other_dlls
  COMMAND ${ZEL_CMAKE_DIR}/check-plugin-tables ${ZEL_OBJDUMP} $<TARGET_FILE:qvellib>)
set_tests_properties(plugin_tables_rejects_other_dlls PROPERTIES WILL_FAIL ON)

# Every scene script of the project, each in a zel.exe of its own, as zelsim plays it on
# Linux. Where the Linux flavour is built too, zel.exe must print the same lines.
set(ZEL_LINUX_BUILD_DIR ${PROJECT_SOURCE_DIR}/build/linux-debug CACHE PATH
    "The Linux build whose zelsim the Windows script runs are compared with")
file(GLOB_RECURSE zel_scripts CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/*.zs)
list(FILTER zel_scripts EXCLUDE REGEX "^${PROJECT_SOURCE_DIR}/(build|fuzz)/")
# The test stand-ins that scripts load: the data-pool probes and the relay feeder.
add_custom_target(zel_script_stand_ins ALL
  DEPENDS PoolProbeHoardex PoolProbeKinvale PoolProbeSchemix RelayFeeder)
foreach(script ${zel_scripts})
  file(RELATIVE_PATH name ${PROJECT_SOURCE_DIR} ${script})
  string(REGEX REPLACE "\\.zs$" "" name ${name})
  string(REPLACE "/" "_" name ${name})
  add_test(NAME zel_script_${name}
    COMMAND ${ZEL_CMAKE_DIR}/play-windows-script $<TARGET_FILE:zel> ${ZEL_PLUGIN_DIR}
            ${ZEL_LINUX_BUILD_DIR} ${script}
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
endforeach()

# The script run fails on a script whose expectation does not hold in zel.exe.
add_test(NAME zel_script_run_reports_failures
  COMMAND ${ZEL_CMAKE_DIR}/play-windows-script $<TARGET_FILE:zel> ${ZEL_PLUGIN_DIR}
          ${ZEL_LINUX_BUILD_DIR} ${ZEL_CMAKE_DIR}/tests/expect_mismatch.script)
set_tests_properties(zel_script_run_reports_failures PROPERTIES WILL_FAIL ON)
